// The page played in a headless browser: keys and touches in, the screen read back through the
// page's hook (window.zibozabo) and its canvas, compared with what the player must see.
//   node play.mjs <page folder> <zz_pictures> <zz_web_sound_replay>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { readIndexedPng } from './PngFile.mjs';
import { canvasPixels, kPatience, lacks, openGame, servePage } from './PageTests.mjs';

const [pageFolder, referenceTool, soundReplayTool] = process.argv.slice(2);
const served = servePage(pageFolder);

// A page in a context of its own (its own service worker and storage).
const openPage = (options) => openGame(served, {options});

// A row as the screen shows it: `text` from `column` (counted from 1), blanks elsewhere.
function row(...pieces) {
  let line = '';
  for (let i = 0; i < pieces.length; i += 2) {
    line = line.padEnd(pieces[i] - 1, ' ') + pieces[i + 1];
  }
  return line.padEnd(40, ' ');
}

// A row of colour codes: `code` ("C6") over the columns `first` to `last`, `rest` elsewhere.
function colours(rest, ...runs) {
  const cells = Array(40).fill(rest);
  for (let i = 0; i < runs.length; i += 3) {
    for (let column = runs[i]; column <= runs[i + 1]; ++column) cells[column - 1] = runs[i + 2];
  }
  return cells.join('');
}

const screenText = (page) => page.evaluate(() => window.zibozabo.screenText());
const screenAttributes = (page) => page.evaluate(() => window.zibozabo.screenAttributes());

// Waits until screen row `number` (from 1) passes `check`: a text it holds, or a RegExp.
function waitForRow(page, number, check) {
  const pattern = check instanceof RegExp ? check.source : null;
  const text = check instanceof RegExp ? null : check;
  return page.waitForFunction(
    ([number, pattern, text]) => {
      const line = window.zibozabo.screenText()[number - 1] || '';
      return pattern !== null ? new RegExp(pattern).test(line) : line.includes(text);
    },
    [number, pattern, text], {timeout: kPatience});
}

function waitForText(page, text) {
  return page.waitForFunction((text) => window.zibozabo.screenText().some((line) => line.includes(text)),
                              text, {timeout: kPatience});
}

// Keys as a keyboard sends them; an accented letter as a layout with a key of its own for it
// sends it (a Canadian or Swiss one, a compose key). (A French keyboard's digit row types digits
// here, as on the PC with Caps Lock on: é takes Shift there, which the browser tells by its
// layout map, US in these headless browsers.)
async function pressKeys(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The window renderer's PNG pictures of the screen the keys lead to, in both blink phases:
// 1600x1200, each PC pixel 5x6 image pixels.
function referencePictures(keys) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-web-'));
  try {
    execFileSync(referenceTool, ['--screen', keys, folder]);
    return ['shown.png', 'hidden.png'].map((name) => {
      const picture = readIndexedPng(fs.readFileSync(path.join(folder, name)));
      assert.deepEqual([picture.width, picture.height], [1600, 1200], name);
      return picture.rgb;
    });
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
}

// The image pixels of a 1600x1200 picture that differ from the canvas's PC pixel under them.
function differingPixels(canvas, picture) {
  let count = 0;
  for (let y = 0; y < 1200; ++y) {
    for (let x = 0; x < 1600; ++x) {
      const c = (Math.floor(y / 6) * 320 + Math.floor(x / 5)) * 3;
      const p = (y * 1600 + x) * 3;
      if (canvas[c] !== picture[p] || canvas[c + 1] !== picture[p + 1] ||
          canvas[c + 2] !== picture[p + 2]) {
        ++count;
      }
    }
  }
  return count;
}

// The canvas shows the PC's 4:3 monitor, whole, inside the viewport.
async function assertPictureFits(page) {
  const box = await page.locator('#screen').boundingBox();
  const viewport = page.viewportSize();
  assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `4:3, not ${box.width}x${box.height}`);
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 &&
            box.y + box.height <= viewport.height + 0.5, 'inside the viewport');
  assert.ok(box.width >= viewport.width * 0.5 || box.height >= viewport.height * 0.5,
            'as large as the page allows');
}

test('the menu, its colours, and its pixels as the window draws them', async () => {
  const {context, page, errors} = await openPage();
  const text = await screenText(page);
  assert.equal(text.length, 25);
  assert.equal(text[4], row(10, ' Z I B O - Z A B O '));
  assert.equal(text[7], row(10, ' 0 = retour au dos'));
  assert.equal(text[15], row(10, ' 8 = les crustacés'));
  assert.equal(text[16], row(10, ' 9 = règles du jeu'));
  assert.equal(text[19], row(10, 'VOTRE CHOIX (0 à 9)'));
  for (const empty of [1, 6, 7, 18, 19, 21, 25]) assert.equal(text[empty - 1], row(), `row ${empty}`);
  const attributes = await screenAttributes(page);
  assert.equal(attributes[4], colours('30', 10, 28, 'C6'));   // light red on brown
  assert.equal(attributes[7], colours('30', 10, 27, '10'));   // item 0 in blue
  assert.equal(attributes[10], colours('30', 10, 26, '40'));  // item 3 in red
  assert.equal(attributes[19], colours('30', 10, 28, 'C6'));

  const [shown, hidden] = referencePictures('');
  const canvas = await canvasPixels(page);
  const differing = Math.min(differingPixels(canvas, shown), differingPixels(canvas, hidden));
  assert.equal(differing, 0, 'pixels that differ from the window renderer\'s picture');
  await assertPictureFits(page);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the board, its blinking prompt in either phase, as the window draws it', async () => {
  const {context, page} = await openPage();
  await page.keyboard.press('6');
  await waitForRow(page, 12, '(1 A 3)');
  // The level prompt waits for a key: the board is whole.
  await page.waitForFunction(() => window.zibozabo.waitingForKey, null, {timeout: kPatience});
  const [shown, hidden] = referencePictures('6');
  assert.ok(!shown.equals(hidden), 'the prompt blinks');
  const canvas = await canvasPixels(page);
  const differing = Math.min(differingPixels(canvas, shown), differingPixels(canvas, hidden));
  assert.equal(differing, 0, 'pixels that differ from the window renderer\'s picture');
  await context.close();
});

// A key of the digit row as a French keyboard sends it: the layout's character ("-" on the 6
// key) and the row's place as its code.
async function pressOnAzerty(page, key, code) {
  await page.evaluate(([key, code]) => window.dispatchEvent(
      new KeyboardEvent('keydown', {key, code, cancelable: true, bubbles: true})), [key, code]);
}

test('a game: a word found, a word missed, the name entry and the champions table', async () => {
  const {context, page, errors} = await openPage();
  await pressOnAzerty(page, '-', 'Digit6');  // 6, from a French keyboard without Shift
  await waitForRow(page, 2, 'les rapaces');
  assert.equal((await screenText(page))[4], '│ CONSONNES:  BS         │             │');
  await pressOnAzerty(page, 'é', 'Digit2');
  await waitForRow(page, 15, 'POUR 3 Pt.');
  await pressKeys(page, ['b', 'u', 's', 'e']);
  // Found: the score, and the next word's letters.
  await waitForRow(page, 17, /SCORE +3 /);
  await waitForRow(page, 5, 'CONSONNES:  BH ');
  assert.equal((await screenText(page))[6], '│ VOYELLES :  IOU        │             │');
  await page.keyboard.press('1');
  await pressKeys(page, ['h', 'i', 'u', 'o', 'b']);
  await waitForText(page, 'NON, IL FALLAIT TROUVER:');
  await waitForText(page, 'HIBOU');

  // 3 beats the day's 0: the name entry, on a brown screen.
  await waitForRow(page, 11, 'VEUILLEZ ENTRER VOTRE NOM, SVP');
  const entry = await screenText(page);
  assert.equal(entry[11], row(6, '10 LETTRES MAXI:'));
  assert.equal((await screenAttributes(page))[10], colours('06', 6, 35, '07'));
  await pressKeys(page, ['l', 'é', 'a', 'ç']);
  await waitForRow(page, 12, row(6, '10 LETTRES MAXI:', 23, 'LéAç'));
  await page.keyboard.press('Enter');

  await waitForRow(page, 20, 'Tapez RETURN pour retour au menu');
  const table = await screenText(page);
  assert.equal(table[1], row(9, 'CHAMPIONS DE LA JOURNEE'));
  assert.equal(table[13], row(1, ' 6 ', 4, 'les rapaces', 21, 'LéAç', 35, '   3'));
  assert.equal(table[3], row(1, ' 1 ', 4, 'les arbres', 21, 'PLOVIK/ZED', 35, '   0'));
  assert.equal(table[21], row(), 'no "Votre score" for a champion');
  await page.keyboard.press('Enter');
  await waitForRow(page, 5, 'Z I B O - Z A B O');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the browser keeps its shortcuts, and loses only the keys the game takes', async () => {
  const {context, page} = await openPage();
  const prevented = await page.evaluate(() => {
    const cases = [['F1'], ['F2'], ['Backspace'], [' '], ['a'], ['Enter'], ['ArrowDown'],
                   ['w', {ctrlKey: true}], ['t', {ctrlKey: true}], ['F5'], ['F11'], ['F12'],
                   ['ArrowLeft', {altKey: true}], ['Tab', {ctrlKey: true}]];
    const result = {};
    for (const [key, modifiers] of cases) {
      const event = new KeyboardEvent('keydown', {key, cancelable: true, bubbles: true, ...modifiers});
      window.dispatchEvent(event);
      result[(modifiers ? Object.keys(modifiers)[0] + '+' : '') + key] = event.defaultPrevented;
    }
    return result;
  });
  assert.deepEqual(prevented, {
    'F1': true, 'F2': true, 'Backspace': true, ' ': true, 'a': true, 'Enter': true,
    'ArrowDown': true, 'ctrlKey+w': false, 'ctrlKey+t': false, 'F5': false, 'F11': false,
    'F12': false, 'altKey+ArrowLeft': false, 'ctrlKey+Tab': false,
  });
  await context.close();
});

// The browser's audio as the page finds it: with worklets, without (the ScriptProcessor
// plays), and with a context that never runs, as where there is no sound device.
const kAudio = {
  worklet: null,
  noWorklet: () => Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet',
                                         {get: () => undefined}),
  noDevice: () => {
    Object.defineProperty(BaseAudioContext.prototype, 'state', {get: () => 'suspended'});
    AudioContext.prototype.resume = () => new Promise(() => {});
  },
};

for (const [audio, node] of [['worklet', 'worklet'], ['noWorklet', 'script']]) {
  const skip = kAudio[audio] !== null && lacks('scriptBeforePage');
  test(`the sound starts with the first key, and the button mutes it (${audio})`, {skip}, async () => {
    const {context, page, errors} = await openGame(served, {initScript: kAudio[audio]});
    const heard = () => page.evaluate(() => window.zibozabo.heardSamples);
    assert.equal(await page.evaluate(() => window.zibozabo.soundState()), 'waiting');
    await page.keyboard.press('9');  // the rules, after a sweep
    await page.waitForFunction(() => window.zibozabo.heardSamples > 0, null, {timeout: kPatience});
    assert.equal(await page.evaluate(() => window.zibozabo.soundNode), node);
    await page.waitForFunction(() => !window.zibozabo.screenText()[4].includes('Z I B O'), null,
                               {timeout: kPatience});
    assert.equal(await page.evaluate(() => window.zibozabo.soundState()), 'on');
    assert.equal(await page.locator('#sound').innerText(), 'Son : oui');
    await page.click('#sound');
    assert.equal(await page.evaluate(() => window.zibozabo.soundState()), 'muted');
    const before = await heard();
    await page.keyboard.press('Enter');  // back to the menu, then a muted sweep to the rules again
    await waitForRow(page, 5, 'Z I B O - Z A B O');
    await page.keyboard.press('9');
    await page.waitForFunction(() => !window.zibozabo.screenText()[4].includes('Z I B O'), null,
                               {timeout: kPatience});
    assert.equal(await heard(), before, 'samples heard while muted');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a context that never runs says "pas de carte son", and the game keeps its pace',
     {skip: lacks('scriptBeforePage')}, async () => {
  const {context, page, errors} = await openGame(served, {initScript: kAudio.noDevice});
  await page.keyboard.press('9');
  await page.waitForFunction(() => window.zibozabo.soundState() === 'nodevice', null,
                             {timeout: kPatience});
  assert.equal(await page.locator('#sound').innerText(), 'Son : pas de carte son');
  // The sweep's tones are timed by the game's clock, heard or not: the rules come.
  await page.waitForFunction(() => !window.zibozabo.screenText()[4].includes('Z I B O'), null,
                             {timeout: kPatience});
  await page.click('#sound');
  assert.equal(await page.locator('#sound').innerText(), 'Son : coupé');
  await page.click('#sound');
  assert.equal(await page.locator('#sound').innerText(), 'Son : pas de carte son');
  assert.deepEqual(errors, []);
  await context.close();
});

// The samples the native synthesis makes of the page's capture (see zz_web_sound_replay).
function replaySound(mode, events) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-web-'));
  try {
    fs.writeFileSync(path.join(folder, 'events'), events);
    execFileSync(soundReplayTool, [mode, path.join(folder, 'events'), path.join(folder, 'samples')]);
    const bytes = fs.readFileSync(path.join(folder, 'samples'));
    return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
}

test('the page\'s sound is the desktop\'s, sample for sample', async () => {
  const {context, page} = await openPage();
  // The first second and a half of the sweep to the rules: some 55 tones joined end to start.
  const kSamples = 72000;
  await page.evaluate((samples) => window.zibozabo.captureSound(samples), kSamples);
  await page.keyboard.press('9');
  await page.waitForFunction((samples) => window.zibozabo.soundCapture().samples.length >= samples * 4 * 4 / 3,
                             kSamples, {timeout: kPatience, polling: 250});
  const capture = await page.evaluate(() => window.zibozabo.soundCapture());
  const bytes = Buffer.from(capture.samples, 'base64');
  const heard = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  const lines = capture.events.trim().split('\n');
  assert.match(lines[0], /^stream /);
  assert.ok(lines.filter((line) => line.startsWith('tone ')).length >= 20, 'the sweep\'s tones');

  // The same stream, given the same tones and asked for the same blocks at the same times.
  const replayed = replaySound('stream', capture.events);
  assert.equal(replayed.length, heard.length);
  let differing = 0;
  for (let i = 0; i < heard.length; ++i) if (heard[i] !== replayed[i]) ++differing;
  assert.equal(differing, 0, 'samples that differ from the native stream\'s');

  // The tones as the desktop's recording renders them on the stream's sample clock: each block
  // of the page is a run of the recording's samples, exactly, while the stream keeps pace with
  // the page's clock. Where it drifted (2 ms, smoothed), in a silence or a steady tone, it is
  // steered back; where it fell more than a jump (40 ms) behind, the page's thread or the device
  // having been slow (Firefox's stand-in device on a busy machine), it jumps to the clock at
  // once. The tones keep their phase across a move, so from there on the stream is its own
  // replay's (above), no longer the recording's run: a block that is none must come after the
  // stream parted from the clock by more than the jitter of the page's fills.
  const recorded = replaySound('timeline', capture.events);
  const [, lag, firstSound] = lines[0].split(' ').map(Number);
  const fills = lines.filter((line) => line.startsWith('fill ')).map((line) => Number(line.split(' ')[1]));
  const anchor = Math.min(fills[0] - lag, firstSound);
  // Half the drift that steers the stream: more than its fills' jitter.
  const kMovedSamples = 48;
  let position = 0;
  for (let at = 0, k = 0; at < heard.length; at += 2048, ++k) {
    const block = heard.subarray(at, at + 2048);
    const equalAt = (from) => from >= 0 && block.every((sample, i) => sample === recorded[from + i]);
    let shift = null;
    for (let d = 0; d <= 2048 && shift === null; ++d) {
      shift = equalAt(position + d) ? d : equalAt(position - d) ? -d : null;
    }
    if (shift === null) {
      const due = Math.floor(((fills[k] - lag - anchor) * 48000) / 1e9);
      assert.ok(Math.abs(position - due) > kMovedSamples,
                `block ${k} is no run of the recording's samples, and the stream kept pace (${position - due} samples off)`);
      console.log(`# the stream moved before block ${k}`);
      break;
    }
    position += shift + block.length;
  }
  let heardBlocks = 0;
  for (let at = 0; at < heard.length; at += 2048) {
    if (heard.subarray(at, at + 2048).some((sample) => sample !== 0)) ++heardBlocks;
  }
  assert.ok(heardBlocks >= 20, `blocks heard: ${heardBlocks}`);
  await context.close();
});

test('choice 0 ends the program, and the page offers to start again', async () => {
  const {context, page} = await openPage();
  await page.keyboard.press('0');
  await page.waitForFunction(() => window.zibozabo.ended, null, {timeout: kPatience});
  assert.ok(await page.locator('#ended').isVisible());
  assert.match(await page.locator('#ended').innerText(), /La partie est finie/);
  await page.click('#again');
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null && !window.zibozabo.ended,
                             null, {timeout: kPatience});
  await waitForRow(page, 5, 'Z I B O - Z A B O');
  await context.close();
});

test('Ctrl+Break in the name entry stops the program, and the page says so', async () => {
  const {context, page} = await openPage();
  await page.keyboard.press('6');
  await waitForRow(page, 2, 'les rapaces');
  await pressKeys(page, ['1', 'F2']);  // the first word given up: 0 still takes the day's 0
  await waitForRow(page, 11, 'VEUILLEZ ENTRER VOTRE NOM, SVP');
  await page.keyboard.press('Control+Pause');
  await page.waitForFunction(() => window.zibozabo.ended, null, {timeout: kPatience});
  await waitForText(page, '*Break*');
  assert.match(await page.locator('#ended').innerText(), /arrêté/);
  await context.close();
});

test('on a phone, the on-screen keyboard plays with touches', {skip: lacks('touchScreen')}, async () => {
  const {context, page} = await openPage({
    viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  assert.ok(await page.locator('#pad').isVisible(), 'the keyboard is shown on a touch screen');
  await assertPictureFits(page);
  const tap = (key) => page.tap(`#pad button[data-key="${key}"]`);
  const box = await page.locator('#pad button[data-key="a"]').boundingBox();
  assert.ok(box.height >= 44 && box.width >= 28, `a key for a child's finger: ${box.width}x${box.height}`);
  await tap('6');
  await waitForRow(page, 2, 'les rapaces');
  await tap('2');
  await waitForRow(page, 15, 'POUR 3 Pt.');
  await tap('u');
  await page.waitForFunction(() => window.zibozabo.screenText()[13][2] === 'U', null, {timeout: kPatience});
  await tap('F1');  // Corriger
  await page.waitForFunction(() => window.zibozabo.screenText()[13][2] === ' ', null, {timeout: kPatience});
  await tap('F2');  // Abandon
  await waitForText(page, 'NON, IL FALLAIT TROUVER:');
  await waitForText(page, 'BUSE');
  await context.close();
});

test('once loaded, the page plays offline', async () => {
  const {context, page} = await openPage();
  await page.evaluate(() => navigator.serviceWorker.ready);
  served.server.setOffline(true);
  try {
    await page.reload();
    await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null, null,
                               {timeout: kPatience});
    await waitForRow(page, 5, 'Z I B O - Z A B O');
  } finally {
    served.server.setOffline(false);
  }
  await context.close();
});
