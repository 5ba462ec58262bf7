// Blinking off: the system's wish for less motion and the bar's button, which wins once used and
// is remembered on the device where its storage allows. The level prompt blinks; steady, its
// cells stay in their shown phase.
//   node blink.mjs <page folder> <zz_pictures>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { readIndexedPng } from './PngFile.mjs';
import { canvasPixels, kPatience, servePage } from './PageTests.mjs';

const [pageFolder, referenceTool] = process.argv.slice(2);
const served = servePage(pageFolder);
const kPhaseMillis = (16 * 1000) / 70;

// The window renderer's picture of the level prompt in its shown phase, as the canvas's 320x200
// RGB pixels (every PC pixel is 5x6 of its image's).
function shownPrompt() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-blink-'));
  try {
    execFileSync(referenceTool, ['--screen', '6', folder]);
    const picture = readIndexedPng(fs.readFileSync(path.join(folder, 'shown.png')));
    const rgb = Buffer.alloc(320 * 200 * 3);
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const from = (y * 6 * 1600 + x * 5) * 3;
        picture.rgb.copy(rgb, (y * 320 + x) * 3, from, from + 3);
      }
    }
    return rgb;
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
}

// Whether the canvas holds the shown phase, in the middle of each of the next `phases` blink
// phases of the game's clock.
async function shownInPhases(page, shown, phases) {
  const start = Math.ceil(await page.evaluate(() => window.zibozabo.clockMillis()) / kPhaseMillis);
  const seen = [];
  for (let phase = start; phase < start + phases; ++phase) {
    await page.waitForFunction((at) => window.zibozabo.clockMillis() >= at,
                               (phase + 0.5) * kPhaseMillis, {timeout: kPatience});
    seen.push((await canvasPixels(page)).equals(shown));
  }
  return seen;
}

async function openPrompt(page) {
  await page.goto(served.address);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null, null,
                             {timeout: kPatience});
  await page.keyboard.press('6');
  await page.waitForFunction(() => window.zibozabo.waitingForKey &&
                                   window.zibozabo.screenText()[11].includes('(1 A 3)'),
                             null, {timeout: kPatience});
}

const cases = [
  {name: 'blinking by default', motion: 'no-preference', clicks: 0, steady: false},
  {name: 'less motion: steady', motion: 'reduce', clicks: 0, steady: true},
  {name: 'the button turns blinking off, remembered', motion: 'no-preference', clicks: 1,
   steady: true},
  {name: 'the button wins over less motion, remembered', motion: 'reduce', clicks: 1,
   steady: false},
  {name: 'a storage that throws: not remembered', motion: 'no-preference', clicks: 1, steady: true,
   storageThrows: true},
];

test('blinking off: the system\'s wish and the button', async (t) => {
  const shown = shownPrompt();
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await served.browser.newContext({reducedMotion: c.motion});
      if (c.storageThrows) {
        await context.addInitScript(() => Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('denied', 'SecurityError'); },
        }));
      }
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await openPrompt(page);
      for (let i = 0; i < c.clicks; ++i) await page.click('#blink');
      // Once chosen, again after a reload: remembered unless the storage refused.
      for (const visit of c.clicks > 0 ? [0, 1] : [0]) {
        if (visit === 1) await openPrompt(page);
        const steady = visit === 1 && c.storageThrows ? c.motion === 'reduce' : c.steady;
        assert.equal(await page.getAttribute('#blink', 'aria-pressed'), String(steady));
        assert.equal(await page.textContent('#blink'),
                     steady ? 'Clignote : non' : 'Clignote : oui');
        const seen = await shownInPhases(page, shown, 6);
        if (steady) {
          assert.deepEqual(seen, Array(6).fill(true), 'the prompt stays shown');
        } else {
          assert.ok(seen.includes(true) && seen.includes(false), `the prompt blinks: ${seen}`);
        }
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});
