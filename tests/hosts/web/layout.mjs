// The page's layout on tablets, phones and a laptop: the picture as large as the on-screen
// keyboard leaves room for, keys and buttons for a child's finger, the name entry's editing keys
// only while it is on, and the full-screen button.
//   node layout.mjs <page folder>
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kPatience, openGame, servePage } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const served = servePage(pageFolder);

const touchScreen = (width, height, deviceScaleFactor) =>
  ({viewport: {width, height}, deviceScaleFactor, hasTouch: true, isMobile: true});

// Each touch screen, the picture's least width on it, and where its keyboard goes.
const kScreens = [
  {name: 'a tablet', options: touchScreen(1024, 768, 2), pictureWidth: 640, keyboard: 'under'},
  {name: 'a tablet upright', options: touchScreen(768, 1024, 2), pictureWidth: 768, keyboard: 'under'},
  {name: 'a phone', options: touchScreen(390, 844, 3), pictureWidth: 390, keyboard: 'under'},
  {name: 'a phone on its side', options: touchScreen(844, 390, 3), pictureWidth: 400, keyboard: 'beside'},
];

const openPage = (options) => openGame(served, {options});

// The bar with all seven of its buttons: "Partager" shown and the editor's "Modifier", as it is
// once a list is taken.
async function fillBar(page) {
  await page.evaluate(() => {
    document.getElementById('share').hidden = false;
    document.getElementById('write').textContent = 'Modifier';
    window.dispatchEvent(new Event('resize'));
  });
}

// The boxes of the canvas, the bar's shown buttons and the keyboard's shown keys, in CSS px.
function boxes(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height, label: element.textContent};
    };
    const shown = (selector) => [...document.querySelectorAll(selector)]
        .filter((element) => element.getClientRects().length > 0).map(box);
    // "Relire l'écran" is seen only while it has the keyboard's focus, over the bar.
    return {picture: box(document.getElementById('screen')), buttons: shown('#bar button:not(#reread)'),
            keys: shown('#pad button'), editKeys: shown('#pad button.edit').length};
  });
}

const overlap = (a, b) => a.x + a.width > b.x + 0.5 && b.x + b.width > a.x + 0.5 &&
                          a.y + a.height > b.y + 0.5 && b.y + b.height > a.y + 0.5;

function assertInside(box, viewport, what) {
  assert.ok(box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= viewport.width + 0.5 &&
            box.y + box.height <= viewport.height + 0.5,
            `${what} inside the ${viewport.width}x${viewport.height} screen: ${JSON.stringify(box)}`);
}

// What every screen must show: the 4:3 picture at least `pictureWidth` wide, the keyboard where
// it belongs, and every button and key at least 40x40 (the bar's at least 40 high), on the
// screen, apart from one another and from the picture.
function assertLayout(shown, screen, viewport) {
  const {picture, buttons, keys} = shown;
  assert.ok(Math.abs(picture.width * 3 - picture.height * 4) <= 1, `4:3: ${picture.width}x${picture.height}`);
  assert.ok(picture.width >= screen.pictureWidth - 0.01,
            `the picture ${picture.width} px wide, not at least ${screen.pictureWidth}`);
  assertInside(picture, viewport, 'the picture');
  for (const key of keys) {
    assert.ok(key.width >= 40 && key.height >= 40, `the key ${key.label}: ${key.width}x${key.height}`);
    assertInside(key, viewport, `the key ${key.label}`);
    assert.ok(!overlap(key, picture), `the key ${key.label} over the picture`);
    const beside = key.x >= picture.x + picture.width - 0.5;
    const under = key.y >= picture.y + picture.height - 0.5;
    assert.ok(screen.keyboard === 'beside' ? beside : under, `the key ${key.label} ${screen.keyboard} the picture`);
  }
  for (const button of buttons) {
    assert.ok(button.height >= 40, `the button ${button.label} ${button.height} px high`);
    assertInside(button, viewport, `the button ${button.label}`);
  }
  const all = keys.concat(buttons);
  for (let i = 0; i < all.length; ++i) {
    for (let j = i + 1; j < all.length; ++j) {
      assert.ok(!overlap(all[i], all[j]), `${all[i].label} over ${all[j].label}`);
    }
  }
}

const rowHas = (page, number, text) => page.waitForFunction(
    ([number, text]) => (window.zibozabo.screenText()[number - 1] || '').includes(text),
    [number, text], {timeout: kPatience});
const editKeysShown = (page, shown) => page.waitForFunction(
    (shown) => document.querySelector('#pad button[data-key="Backspace"]').getClientRects().length > 0 === shown,
    shown, {timeout: kPatience});

for (const screen of kScreens) {
  test(`on ${screen.name}, a game to the name entry and its end, with touches`, async () => {
    const {context, page, errors} = await openPage(screen.options);
    const viewport = page.viewportSize();
    await fillBar(page);
    const tap = (key) => page.tap(`#pad button[data-key="${key}"]`);

    await tap('6');
    await rowHas(page, 2, 'les rapaces');
    const board = await boxes(page);
    assertLayout(board, screen, viewport);
    assert.equal(board.editKeys, 0, 'editing keys outside the name entry');
    assert.equal(board.keys.length, 40);
    assert.equal(board.buttons.length, 7);

    await tap('1');
    await tap('F2');  // the word given up: its 0 still takes the day's 0
    await rowHas(page, 11, 'VEUILLEZ ENTRER VOTRE NOM, SVP');
    await editKeysShown(page, true);
    const entry = await boxes(page);
    assertLayout(entry, screen, viewport);
    assert.equal(entry.editKeys, 9);

    await tap('z');
    await tap('Backspace');
    await tap('a');
    await tap('Enter');
    await rowHas(page, 20, 'Tapez RETURN pour retour au menu');
    await editKeysShown(page, false);
    assert.match((await page.evaluate(() => window.zibozabo.screenText()))[13], /les rapaces +A /);
    await tap('Enter');
    await rowHas(page, 5, 'Z I B O - Z A B O');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('on a laptop, the keyboard only once asked for, beside the picture', async () => {
  const {context, page} = await openPage({viewport: {width: 1366, height: 768}});
  const viewport = page.viewportSize();
  let shown = await boxes(page);
  assert.equal(shown.keys.length, 0);
  // The whole height under the bar: 716 px.
  assert.ok(shown.picture.height >= 716 - 0.5, `the picture ${shown.picture.height} px high`);
  await page.click('#keys');
  shown = await boxes(page);
  assert.equal(shown.keys.length, 40);
  // Under the picture, the keyboard would leave it 640 px wide.
  assertLayout(shown, {pictureWidth: 900, keyboard: 'beside'}, viewport);
  await context.close();
});

test('the full-screen button, where the browser allows it', async () => {
  const {context, page} = await openPage();
  const state = () => page.evaluate(() => ({
    full: document.fullscreenElement === document.documentElement,
    pressed: document.getElementById('fullscreen').getAttribute('aria-pressed'),
    focus: document.activeElement.id,
  }));
  assert.ok(await page.evaluate(() => document.fullscreenEnabled));
  // The button follows the browser's change, which comes after the element is set.
  const pressed = (value) => page.waitForFunction(
      (value) => document.getElementById('fullscreen').getAttribute('aria-pressed') === value,
      value, {timeout: kPatience});
  await page.click('#fullscreen');
  await pressed('true');
  assert.deepEqual(await state(), {full: true, pressed: 'true', focus: 'screen'});
  await page.click('#fullscreen');
  await pressed('false');
  assert.deepEqual(await state(), {full: false, pressed: 'false', focus: 'screen'});
  await context.close();

  const refused = await served.browser.newContext();
  await refused.addInitScript(() => {
    Object.defineProperty(Document.prototype, 'fullscreenEnabled', {get: () => false});
  });
  const other = await refused.newPage();
  await other.goto(served.address);
  assert.equal(await other.locator('#fullscreen').isVisible(), false);
  await refused.close();
});
