// The page's bar by keyboard alone: every button reached with Tab in order, its focus seen,
// Enter and Space pressing it, and the game's keys back once the focus is on the picture again;
// at the name entry, where Tab is the game's, Shift+Tab reaches the bar. A click leaves the keys
// with the game.
//   node bar.mjs <page folder>
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kPatience, openGame, servePage } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const served = servePage(pageFolder);

const focused = (page) => page.evaluate(() => document.activeElement.id);
const waitForText = (page, text) => page.waitForFunction(
  (text) => window.zibozabo.screenText().some((line) => line.includes(text)), text,
  {timeout: kPatience});
// The focused element's outline, and whether it is seen at all (not a 1-pixel box).
const focusLook = (page) => page.evaluate(() => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  const box = element.getBoundingClientRect();
  return {outline: `${style.outlineStyle} ${style.outlineWidth}`, seen: box.width > 20 && box.height > 20};
});

test('Tab goes through the bar\'s buttons in order and back to the picture; Enter and Space press them', async () => {
  const {context, page, errors} = await openGame(served);
  const shown = await page.evaluate(
    () => [...document.querySelectorAll('#bar button')].filter((b) => !b.hidden).map((b) => b.id));
  assert.deepEqual(shown.slice(0, 4), ['reread', 'open', 'write', 'sound']);
  const reached = [];
  for (;;) {
    await page.keyboard.press('Tab');
    const id = await focused(page);
    if (id === 'screen') break;
    assert.deepEqual(await focusLook(page), {outline: 'solid 3px', seen: true}, id);
    reached.push(id);
    assert.ok(reached.length <= shown.length, `Tab went on to ${reached}`);
  }
  assert.deepEqual(reached, shown);
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), shown[shown.length - 1]);

  // Space presses "Son"; the keys stay the browser's while it has the focus; Échap gives them
  // back to the game.
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'screen');
  for (let k = 0; k < 4; ++k) await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'sound');
  // The keys handed to the game, counted from now on.
  await page.evaluate(() => {
    window.keysToGame = [];
    const keyDown = Module._zz_key_down;
    Module._zz_key_down = (...held) => {
      window.keysToGame.push(Module.UTF8ToString(Module._zz_key_name_buffer()));
      return keyDown(...held);
    };
  });
  await page.keyboard.press(' ');
  assert.equal(await page.locator('#sound').innerText(), 'Son : coupé');
  await page.keyboard.press('9');
  assert.deepEqual(await page.evaluate(() => window.keysToGame), [], 'the game took a key');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'screen');

  // Enter presses "Clignote", which gives the picture its keys back at once.
  await page.keyboard.press('Tab');
  while ((await focused(page)) !== 'blink') await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#blink').getAttribute('aria-pressed'), 'true');
  assert.equal(await focused(page), 'screen');

  // A click on a button leaves the focus on the picture, and the next key is the game's.
  await page.click('#sound');
  assert.equal(await page.locator('#sound').innerText(), 'Son : oui');
  assert.equal(await focused(page), 'screen');
  await page.keyboard.press('9');
  await waitForText(page, 'REGLES DU JEU');
  assert.deepEqual(errors, []);
  await context.close();
});

test('at the name entry Tab is the game\'s, and Shift+Tab reaches the bar', async () => {
  const {context, page, errors} = await openGame(served);
  for (const key of ['6', '1', 'F2']) await page.keyboard.press(key);  // BUSE given up
  await waitForText(page, 'VEUILLEZ ENTRER VOTRE NOM');
  const nameRow = () => page.evaluate(() => window.zibozabo.screenText()[11]);
  await page.keyboard.press('l');
  await page.waitForFunction(() => window.zibozabo.screenText()[11].includes('L'), null,
                             {timeout: kPatience});
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'screen');
  await page.keyboard.press('a');
  await page.waitForFunction(() => /L +A/.test(window.zibozabo.screenText()[11]), null,
                             {timeout: kPatience});

  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), 'keys');
  assert.equal((await focusLook(page)).outline, 'solid 3px');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'screen');
  const before = await nameRow();
  await page.keyboard.press('b');
  await page.waitForFunction(() => /L +AB/.test(window.zibozabo.screenText()[11]), null,
                             {timeout: kPatience});
  assert.equal((await nameRow()).replace('AB', 'A '), before);
  await page.keyboard.press('Enter');
  await waitForText(page, 'CHAMPIONS DE LA JOURNEE');
  assert.deepEqual(errors, []);
  await context.close();
});
