// The share box: once a list is taken, "Partager" shows the page's link to its lists, which
// copies, shows as a QR code that reads back to the very link, and plays in a new page; a link
// cut on its way plays nothing and says so.
//   node share.mjs <page folder>
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { kPatience, lacks, openGame, servePage } from './PageTests.mjs';

const require = createRequire(new URL('../../../web/tools/package.json', import.meta.url));
const jsQR = require('jsqr');

const [pageFolder] = process.argv.slice(2);
const served = servePage(pageFolder);

// A class's list of 30 words, with the comment a teacher keeps for herself.
const kClassList =
  '; classe de Mme Martin\n' +
  '# les fruits\nPomme\npoire\nabricot\ncerise\nfraise\nframboise\nmyrtille\nbanane\n' +
  'orange\ncitron\nmangue\nananas\nkiwi\nprune\npêche\nraisin\nmelon\npastèque\nfigue\n' +
  'datte\n\n# les légumes\nchou\ncarotte\nnavet\npoireau\nradis\nlaitue\nharicot vert\n' +
  'petit pois\ncéleri\ncourgette\n';

const openPage = (hash = '', options = {}) =>
  openGame(served, {hash, options: {viewport: {width: 1280, height: 800}, ...options}});

function waitForText(page, text) {
  return page.waitForFunction(
    (text) => window.zibozabo.screenText().some((line) => line.includes(text)), text,
    {timeout: kPatience});
}

const menuItems = async (page) => (await page.evaluate(() => window.zibozabo.screenText()))
  .slice(8, 16).map((line) => line.trim()).filter((line) => line);

async function openFile(page, text) {
  await page.setInputFiles('#word-file', {name: 'classe.txt', mimeType: 'text/plain',
                                          buffer: Buffer.from(text, 'utf8')});
}

// A class's one list of 30 words.
const kOneList = '# les mots\n' + ['maison', 'école', 'cartable', 'crayon', 'gomme', 'règle',
  'cahier', 'livre', 'trousse', 'tableau', 'fenêtre', 'porte', 'chaise', 'table', 'bureau',
  'jardin', 'arbre', 'fleur', 'soleil', 'nuage', 'pluie', 'neige', 'vent', 'étoile', 'lune',
  'chat', 'chien', 'oiseau', 'poisson', 'cheval'].join('\n') + '\n';

// Eight lists of 30 different words each, of 5 to 9 letters.
const kSyllables = ['ba', 'ri', 'lo', 'ne', 'tu', 'ma', 'pi', 'so', 'de', 'vu', 'ca', 'fe'];
const kEightLists = Array.from({length: 8}, (_, list) =>
  `# liste ${'abcdefgh'[list]}\n` + Array.from({length: 30}, (_, k) => {
    const n = list * 30 + k;
    return kSyllables[n % 12] + kSyllables[Math.floor(n / 12) % 12] + kSyllables[(n * 7) % 12] +
      'abcd'.slice(0, n % 4);
  }).join('\n') + '\n').join('');

const kCompactLink = /#mots=2~[0-9A-Z$+\-./:]+$/;

// The QR code on the share box's canvas, read back.
async function qrRead(page) {
  const {width, height, pixels} = await page.evaluate(() => {
    const canvas = document.getElementById('share-qr');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return {width: canvas.width, height: canvas.height, pixels: Array.from(data)};
  });
  const code = jsQR(Uint8ClampedArray.from(pixels), width, height);
  return code === null ? null : code.data;
}

// The QR code as a phone's camera takes it: the screen's pixels where the code is, 250 px
// wide, slightly blurred. Its text and its size in modules, or null.
async function qrCaptured(page) {
  const shot = await page.locator('#share-qr').screenshot();
  const {pixels, size} = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const capture = document.createElement('canvas');
    capture.width = capture.height = 250;
    const context = capture.getContext('2d');
    context.filter = 'blur(0.8px)';
    context.fillStyle = '#fff';
    context.fillRect(0, 0, 250, 250);
    context.drawImage(image, 0, 0, 250, 250);
    return {pixels: Array.from(context.getImageData(0, 0, 250, 250).data), size: 250};
  }, shot.toString('base64'));
  const code = jsQR(Uint8ClampedArray.from(pixels), size, size);
  return code === null ? null : {text: code.data, modules: 17 + 4 * code.version};
}

// Whether the box, its code and its "Fermer" are whole on the screen, with no scrolling.
const boxFits = (page) => page.evaluate(() => {
  const inside = (element) => {
    const r = element.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  };
  const box = document.getElementById('share-box');
  return {box: inside(box), qr: inside(document.getElementById('share-qr')),
          close: inside(document.getElementById('share-close')),
          scrolls: box.scrollHeight > box.clientHeight + 1};
});

test('a list taken shows Partager; its box copies the link and shows it as a QR code', async () => {
  const {context, page, errors} = await openPage('', {permissions: ['clipboard-read', 'clipboard-write']});
  assert.equal(await page.isVisible('#share'), false);
  await openFile(page, kClassList);
  await waitForText(page, '1 = les fruits');
  await page.click('#share');
  await page.waitForSelector('#share-box[open]', {timeout: kPatience});

  const link = await page.inputValue('#share-link');
  assert.equal(link, served.address + (await page.evaluate(() => location.hash)));
  assert.match(link, kCompactLink);
  assert.equal(await page.isVisible('#share-long'), false);
  assert.equal(await page.isVisible('#share-lists'), false);

  // What the page gives the clipboard, and what the clipboard then holds, where the engine lets
  // a test read it back.
  await page.evaluate(() => {
    const write = navigator.clipboard.writeText.bind(navigator.clipboard);
    navigator.clipboard.writeText = (text) => { window.copied = text; return write(text); };
  });
  await page.click('#share-copy');
  await page.waitForFunction(() => document.getElementById('share-said').textContent.startsWith('Lien copié'),
                             null, {timeout: kPatience});
  assert.equal(await page.evaluate(() => window.copied), link);
  if (!lacks('clipboardRead')) assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);

  const size = await page.evaluate(() => document.getElementById('share-qr').getBoundingClientRect().width);
  assert.ok(size >= 300, `the QR code is ${size} px wide`);
  assert.equal(await qrRead(page), link);

  // The box keeps the keys while open; closed, it gives them back to the game.
  await page.keyboard.press('9');
  assert.equal(await page.evaluate(() => window.zibozabo.waitingForKey), true);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('share-box').open, null,
                             {timeout: kPatience});
  await page.keyboard.press('9');
  await waitForText(page, 'REGLES DU JEU');
  assert.deepEqual(errors, []);
  await context.close();

  // The link, opened anew, plays the lists from the first screen.
  const opened = await openPage(link.slice(served.address.length));
  assert.deepEqual(await menuItems(opened.page), ['1 = les fruits', '2 = les légumes']);
  assert.equal(await opened.page.isVisible('#share'), true);
  assert.deepEqual(opened.errors, []);
  await opened.context.close();
});

test('where the clipboard is refused, the link is selected to copy by hand', async () => {
  const {context, page, errors} = await openPage();
  await openFile(page, kClassList);
  await waitForText(page, '1 = les fruits');
  await page.click('#share');
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new Error('refused'));
  });
  await page.click('#share-copy');
  await page.waitForFunction(() => document.getElementById('share-said').textContent.includes('Ctrl+C'),
                             null, {timeout: kPatience});
  const selected = await page.evaluate(() => {
    const field = document.getElementById('share-link');
    return field.value.substring(field.selectionStart, field.selectionEnd);
  });
  assert.equal(selected, await page.inputValue('#share-link'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('where the clipboard throws at once, the link is selected to copy by hand', async () => {
  const {context, page, errors} = await openPage();
  await openFile(page, kClassList);
  await waitForText(page, '1 = les fruits');
  await page.click('#share');
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => { throw new Error('refused'); };
  });
  await page.click('#share-copy');
  await page.waitForFunction(() => document.getElementById('share-said').textContent.includes('Ctrl+C'),
                             null, {timeout: kPatience});
  assert.deepEqual(errors, []);
  await context.close();
});

test('a class\'s list of 30 words: a phone reads its code from a blurred 250 px capture', async () => {
  const {context, page, errors} = await openPage();
  await openFile(page, kOneList);
  await waitForText(page, '1 = les mots');
  await page.click('#share');
  await page.waitForSelector('#share-box[open]', {timeout: kPatience});
  const link = await page.inputValue('#share-link');
  const captured = await qrCaptured(page);
  assert.ok(captured !== null, 'the capture reads');
  assert.equal(captured.text, link);
  // The link in its older form made a code of 69 modules: a third fewer, at least.
  assert.ok(captured.modules <= 46, `${captured.modules} modules`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('eight lists too dense for one code: a link and a code a list, each playing its own', async () => {
  const {context, page, errors} = await openPage();
  await openFile(page, kEightLists);
  await waitForText(page, '8 = liste h');
  await page.click('#share');
  await page.waitForSelector('#share-box[open]', {timeout: kPatience});
  assert.equal(await page.isVisible('#share-dense'), true);
  const labels = await page.locator('#share-lists button').allTextContents();
  assert.deepEqual(labels, Array.from('abcdefgh', (letter) => `liste ${letter}`));
  const links = [];
  for (const label of ['liste a', 'liste h']) {
    await page.click(`#share-lists button:text-is("${label}")`);
    const link = await page.inputValue('#share-link');
    assert.match(link, kCompactLink);
    const captured = await qrCaptured(page);
    assert.ok(captured !== null, `the capture of ${label} reads`);
    assert.equal(captured.text, link);
    links.push(link);
  }
  assert.deepEqual(errors, []);
  await context.close();

  // Each list's link plays that list alone.
  for (const [link, label] of [[links[0], '1 = liste a'], [links[1], '1 = liste h']]) {
    const opened = await openPage(link.slice(served.address.length));
    assert.deepEqual(await menuItems(opened.page), [label]);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  }
});

test('the box fits every screen, its code whole and "Fermer" in sight', async (t) => {
  if (lacks('phoneViewport')) t.diagnostic(`no phone: ${lacks('phoneViewport')}`);
  for (const [name, options] of [
    ['a phone', {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true}],
    ['a tablet', {viewport: {width: 1024, height: 768}, deviceScaleFactor: 2, hasTouch: true, isMobile: true}],
    ['a laptop', {viewport: {width: 1280, height: 800}}],
  ].filter(([name]) => name !== 'a phone' || !lacks('phoneViewport'))) {
    for (const [lists, first] of [[kClassList, '1 = les fruits'], [kEightLists, '1 = liste a']]) {
      const {context, page, errors} = await openPage('', options);
      await openFile(page, lists);
      await waitForText(page, first);
      await page.click('#share');
      await page.waitForSelector('#share-box[open]', {timeout: kPatience});
      const what = `${name}, ${first}`;
      assert.deepEqual(await boxFits(page), {box: true, qr: true, close: true, scrolls: false}, what);
      const size = await page.evaluate(() => document.getElementById('share-qr').getBoundingClientRect().width);
      assert.ok(size >= 250, `${what}: the QR code is ${size} px wide`);
      assert.ok((await qrRead(page)) !== null, what);
      assert.deepEqual(errors, [], what);
      await context.close();
    }
  }
});

test('a link over 2,000 characters is said to be long, beside it', async () => {
  // 600 different words: a word given twice would be played, and carried, once.
  const letter = (n) => String.fromCharCode(97 + (n % 26));
  const words = Array.from({length: 600}, (_, k) =>
    'mot ' + letter(k) + letter(Math.floor(k / 26)) + 'abcdefghij'.slice(0, 1 + (k % 9)));
  const {context, page, errors} = await openPage();
  await openFile(page, '# les longs\n' + words.join('\n') + '\n');
  await waitForText(page, '1 = les longs');
  await page.click('#share');
  await page.waitForSelector('#share-box[open]', {timeout: kPatience});
  assert.ok((await page.inputValue('#share-link')).length > 2000);
  assert.match(await page.textContent('#share-long'), /dépasse 2 000 caractères.*fichier/s);
  assert.equal(await page.isVisible('#share-long'), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a link cut or changed on its way plays nothing and says so; a percent-encoded one plays', async () => {
  const {context, page} = await openPage();
  await openFile(page, kClassList);
  await waitForText(page, '1 = les fruits');
  const hash = await page.evaluate(() => location.hash);
  await context.close();

  const kRefusal = 'ce lien est coupé ou abîmé : demandez-le à nouveau / this link is cut or ' +
                   'damaged: ask for it again';
  for (const [what, sent, first] of [
    ['cut in the middle', hash.slice(0, Math.floor(hash.length / 2)), kRefusal],
    ['cut by one character', hash.slice(0, -1), kRefusal],
    ['a character changed', hash.slice(0, 40) + (hash[40] === 'A' ? 'B' : 'A') + hash.slice(41), kRefusal],
    ['its ~ percent-encoded', hash.replace('~', '%7E'), null],
  ]) {
    const {context, page, errors} = await openPage(sent);
    const shown = await page.evaluate(() =>
      document.getElementById('refusal').hidden ? null : document.getElementById('faults').textContent);
    if (first === null) {
      assert.equal(shown, null, what);
      assert.equal((await menuItems(page))[0], '1 = les fruits', what);
    } else {
      assert.equal(shown, first + '\n', what);
      assert.equal((await menuItems(page))[0], '1 = les arbres', what);
      assert.equal(await page.isVisible('#share'), false, what);
    }
    assert.deepEqual(errors, []);
    await context.close();
  }
});
