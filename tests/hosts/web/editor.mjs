// The editor: a teacher types her lists in the page, the game's reader tells her each fault by
// line and mends the mechanical ones at a button, and the lists play, share and save as a
// file's would; its text comes back after a reload, and "Modifier" opens it on lists taken from
// a file or a link. On a tablet, its keys never reach the game and the game's keyboard is out
// of the way.
//   node editor.mjs <page folder>
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kPatience, lacks, openGame, servePage } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const served = servePage(pageFolder);

// A tablet's screen, and its touch where the engine's driver emulates one.
const kTablet = lacks('touchScreen')
  ? {viewport: {width: 768, height: 1024}}
  : {viewport: {width: 768, height: 1024}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};

const menuItems = async (page) => (await page.evaluate(() => window.zibozabo.screenText()))
  .slice(8, 16).map((line) => line.trim()).filter((line) => line);

async function openEditor(page) {
  await page.click('#write');
  await page.waitForSelector('#editor-box[open]', {timeout: kPatience});
}

// The text pasted in its place, once the game has read it (and the editor kept it): the verdict
// it gives.
async function typeText(page, text) {
  await page.evaluate((text) => {
    const area = document.getElementById('editor-text');
    area.focus();
    area.value = text;
    area.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
  }, text);
  await page.waitForSelector('#editor-check[aria-busy=false]', {timeout: kPatience});
  return page.textContent('#editor-verdict');
}

// The faults and notes beside the text: their advice, and the mend each button applies.
const shownFaults = (page) => page.evaluate(() =>
  Array.from(document.querySelectorAll('#editor-faults li'), (item) => ({
    french: item.querySelector('p[lang=fr]')?.textContent,
    mend: item.querySelector('.mend')?.textContent ?? null,
  })));

const isDisabled = (page, selector) =>
  page.evaluate((selector) => document.querySelector(selector).disabled, selector);
const mendLine = (page, line) => page.click(`#editor-faults .apply[data-line="${line}"]`);

async function waitForMenu(page, first) {
  await page.waitForFunction((first) => (window.zibozabo.screenText()[8] || '').includes(first),
                             first, {timeout: kPatience});
}

test('on a tablet: type, see each fault by line, mend them at their buttons, then play', async () => {
  const {context, page, errors} = await openGame(served, {options: kTablet});
  await openEditor(page);
  // Ready to type: the text has the keys.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'editor-text');
  // A first visit starts on the example, which plays.
  assert.match(await page.inputValue('#editor-text'), /^; Un exemple.*\n# les fruits\npomme\n/s);
  assert.match(await page.textContent('#editor-verdict'), /^Prêt à jouer/);

  // The game's keyboard is out of the way: what is where its keys were is the editor. (Shown
  // by its button where the engine's driver has no touch screen.)
  if (!(await page.isVisible('#pad'))) {
    await page.evaluate(() => document.getElementById('editor-box').close());
    await page.click('#keys');
    await openEditor(page);
  }
  const padKey = await page.evaluate(() => {
    const key = document.querySelector('#pad button');
    const r = key.getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).closest('#pad') !== null;
  });
  assert.equal(padKey, false);

  // Keys typed in the editor never reach the game, which waits at its menu still.
  await typeText(page, '');
  await page.click('#editor-text');
  for (const key of ['9', 'é', 'Enter', 'F2']) await page.keyboard.press(key);
  await page.waitForSelector('#editor-check[aria-busy=false]', {timeout: kPatience});
  assert.equal(await page.inputValue('#editor-text'), '9é\n');
  assert.equal(await page.evaluate(() => window.zibozabo.waitingForKey), true);

  const text = '# les fruits\n1. pomme\npoire, cerise\nPomme\nchat-huant\nmot2\n';
  assert.match(await typeText(page, text), /^4 fautes à corriger/);
  assert.deepEqual(await shownFaults(page), [
    {french: 'ligne 2 : « 1. pomme » : enlevez la numérotation « 1. » ; le jeu suit déjà l\'ordre des lignes',
     mend: '→ pomme'},
    {french: 'ligne 3 : « poire, cerise » : 2 mots sur une ligne, séparés par « , » ; écrivez un mot par ligne',
     mend: '→ poire\n→ cerise'},
    {french: 'ligne 5 : « chat-huant » : le trait d\'union n\'est pas une lettre du jeu ; écrivez un blanc à sa place',
     mend: '→ chat huant'},
    {french: 'ligne 6 : « mot2 » : le chiffre « 2 » n\'est pas une lettre du jeu ; écrivez le nombre en lettres',
     mend: null},
  ]);
  assert.equal(await isDisabled(page, '#editor-play'), true);
  assert.equal(await isDisabled(page, '#editor-share'), true);

  // Each mend in place of its line; the text read again at once.
  await mendLine(page, 3);
  assert.equal(await page.inputValue('#editor-text'),
               '# les fruits\n1. pomme\npoire\ncerise\nPomme\nchat-huant\nmot2\n');
  await mendLine(page, 2);
  await mendLine(page, 6);
  assert.equal(await page.inputValue('#editor-text'),
               '# les fruits\npomme\npoire\ncerise\nPomme\nchat huant\nmot2\n');
  // The last by hand; the word given twice is then a note, its line taken away at its button.
  assert.match(await typeText(page, '# les fruits\npomme\npoire\ncerise\nPomme\nchat huant\nmelon\n'),
               /^Prêt à jouer/);
  assert.deepEqual(await shownFaults(page), [
    {french: 'ligne 5 : « Pomme » : déjà à la ligne 2 (le jeu lit les deux « POMME ») ; la liste ne le garde qu\'une fois',
     mend: 'la ligne s’en va / the line goes'},
  ]);
  await mendLine(page, 5);
  assert.equal(await page.inputValue('#editor-text'),
               '# les fruits\npomme\npoire\ncerise\nchat huant\nmelon\n');
  assert.equal(await page.textContent('#editor-lists'), '1 = les fruits : 5 mots / words');

  await page.click('#editor-play');
  await waitForMenu(page, '1 = les fruits');
  assert.equal(await page.evaluate(() => document.getElementById('editor-box').open), false);
  assert.deepEqual(await menuItems(page), ['1 = les fruits']);
  assert.equal(await page.isVisible('#share'), true);
  assert.equal(await page.textContent('#write'), 'Modifier');
  // The game has its keys back.
  await page.keyboard.press('9');
  await page.waitForFunction(() => window.zibozabo.screenText().some((line) => line.includes('REGLES DU JEU')),
                             null, {timeout: kPatience});
  assert.deepEqual(errors, []);
  await context.close();
});

test('a mend pressed after the text changed applies nothing: the faults are read again', async () => {
  const {context, page, errors} = await openGame(served);
  await openEditor(page);
  await typeText(page, '# les fruits\n1. pomme\n');
  // A line typed above it without the pause that reads the text again.
  await page.evaluate(() => {
    const area = document.getElementById('editor-text');
    area.value = '# les fruits\nmelon\n1. pomme\n';
  });
  await mendLine(page, 2);
  assert.equal(await page.inputValue('#editor-text'), '# les fruits\nmelon\n1. pomme\n');
  assert.match((await shownFaults(page))[0].french, /^ligne 3 : « 1. pomme »/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the text comes back after a reload, and lives on where the storage throws', async () => {
  const {context, page, errors} = await openGame(served);
  await openEditor(page);
  await typeText(page, '# les jours\nlundi\n');
  await page.reload();
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null, null,
                             {timeout: kPatience});
  await openEditor(page);
  assert.equal(await page.inputValue('#editor-text'), '# les jours\nlundi\n');
  assert.equal(await page.isVisible('#editor-unkept'), false);
  assert.deepEqual(errors, []);
  await context.close();

  // Private browsing: the storage throws at every use. The editor works, and says so.
  const other = await openGame(served);
  await other.page.evaluate(() => {
    for (const name of ['getItem', 'setItem', 'removeItem']) {
      Storage.prototype[name] = () => { throw new DOMException('refused', 'SecurityError'); };
    }
  });
  await openEditor(other.page);
  assert.match(await other.page.inputValue('#editor-text'), /^; Un exemple/);
  assert.match(await typeText(other.page, '# les jours\nlundi\n'), /^Prêt à jouer/);
  assert.equal(await other.page.isVisible('#editor-unkept'), true);
  await other.page.click('#editor-play');
  await waitForMenu(other.page, '1 = les jours');
  assert.deepEqual(other.errors, []);
  await other.context.close();
});

test('Partager takes the lists and shows their link, which plays them; Enregistrer saves the text', async () => {
  const {context, page, errors} = await openGame(served);
  await openEditor(page);
  const text = '; pour le CE1\n# les mois\njanvier\nfévrier\n';
  await typeText(page, text);

  // What the page hands the browser to download: the file's name and its bytes.
  await page.evaluate(() => {
    HTMLAnchorElement.prototype.click = function () {
      window.saved = {name: this.download, bytes: fetch(this.href).then((r) => r.text())};
    };
  });
  await page.click('#editor-save');
  assert.deepEqual(await page.evaluate(async () => ({name: window.saved.name, text: await window.saved.bytes})),
                   {name: 'mes listes.txt', text});

  await page.click('#editor-share');
  await page.waitForSelector('#share-box[open]', {timeout: kPatience});
  const link = await page.inputValue('#share-link');
  assert.match(link, /#mots=2~[0-9A-Z$+\-./:]+$/);
  assert.deepEqual(await menuItems(page), ['1 = les mois']);
  assert.deepEqual(errors, []);
  await context.close();

  const opened = await openGame(served, {hash: link.slice(served.address.length)});
  assert.deepEqual(await menuItems(opened.page), ['1 = les mois']);
  assert.deepEqual(opened.errors, []);
  await opened.context.close();
});

test('Modifier opens the lists taken from a file or a link, keeping her own text to take back', async () => {
  const {context, page, errors} = await openGame(served);
  await openEditor(page);
  await typeText(page, '# mes mots\nchat\n');
  await page.click('#editor-close');
  assert.equal(await page.textContent('#write'), 'Écrire une liste');

  await page.setInputFiles('#word-file', {name: 'collègue.txt', mimeType: 'text/plain',
    buffer: Buffer.from('; de Mme Martin\n# les mois\njanvier\nfévrier\n', 'utf8')});
  await waitForMenu(page, '1 = les mois');
  await openEditor(page);
  assert.equal(await page.inputValue('#editor-text'), '# les mois\nJANVIER\nFEVRIER\n');
  assert.equal(await page.isVisible('#editor-before'), true);
  // Adapted, and played.
  await typeText(page, '# les mois\nJANVIER\nFEVRIER\nmars\n');
  await page.click('#editor-play');
  await waitForMenu(page, '1 = les mois');
  // The editor's own lists: Modifier opens her text as she left it, and hers from before is
  // there to take back.
  await openEditor(page);
  assert.equal(await page.inputValue('#editor-text'), '# les mois\nJANVIER\nFEVRIER\nmars\n');
  await page.click('#editor-restore');
  assert.equal(await page.inputValue('#editor-text'), '# mes mots\nchat\n');
  assert.equal(await page.isVisible('#editor-before'), false);
  const hash = await page.evaluate(() => location.hash);
  assert.deepEqual(errors, []);
  await context.close();

  // A colleague's link.
  const opened = await openGame(served, {hash});
  await openEditor(opened.page);
  assert.equal(await opened.page.inputValue('#editor-text'), '# les mois\nJANVIER\nFEVRIER\nMARS\n');
  assert.deepEqual(opened.errors, []);
  await opened.context.close();
});

test('the single file carries the editor: it plays a list typed in, with nothing fetched', async () => {
  const {context, page, errors} = await openGame(served, {hash: 'zibozabo.html'});
  const fetched = [];
  page.on('request', (request) => fetched.push(request.url()));
  await openEditor(page);
  await typeText(page, '# les jours\nlundi\n');
  await page.click('#editor-play');
  await waitForMenu(page, '1 = les jours');
  assert.deepEqual(fetched, []);
  assert.deepEqual(errors, []);
  await context.close();
});
