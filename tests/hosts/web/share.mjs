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

// The lists a link carries, as text: after its mark, in base64url, their length, the text and
// its check.
function linkText(link) {
  const match = /#mots=1~([A-Za-z0-9_-]+)$/.exec(link);
  assert.ok(match, link);
  const bytes = Buffer.from(match[1], 'base64url');
  let start = 0;
  while (bytes[start] & 0x80) ++start;
  return bytes.subarray(start + 1, bytes.length - 4).toString('utf8');
}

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

test('a list taken shows Partager; its box copies the link and shows it as a QR code', async () => {
  const {context, page, errors} = await openPage('', {permissions: ['clipboard-read', 'clipboard-write']});
  assert.equal(await page.isVisible('#share'), false);
  await openFile(page, kClassList);
  await waitForText(page, '1 = les fruits');
  await page.click('#share');
  await page.waitForSelector('#share-box[open]', {timeout: kPatience});

  const link = await page.inputValue('#share-link');
  assert.equal(link, served.address + (await page.evaluate(() => location.hash)));
  assert.equal(linkText(link).split('\n')[0], '# les fruits');
  assert.doesNotMatch(linkText(link), /Martin|;/);
  assert.equal(await page.isVisible('#share-long'), false);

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

test('a link over 2,000 characters is said to be long, beside it', async () => {
  // 300 different words: a word given twice would be played, and carried, once.
  const letter = (n) => String.fromCharCode(97 + (n % 26));
  const words = Array.from({length: 300}, (_, k) =>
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
    ['cut at 200 characters', hash.slice(0, 200), kRefusal],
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
