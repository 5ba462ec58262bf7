// The families' page: what its hook gives, and a teacher's own word lists, the button's file and
// the address's link, each taken at once from whatever screen, or refused with its faults shown
// as text beside the picture.
//   node words.mjs <page folder>
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kPatience, openGame, servePage } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const served = servePage(pageFolder);

const kFruits = '; pour la classe\n# les fruits\npomme\npoire\n# les légumes\nchou\n';
const kBirds = '# les oiseaux\nmerle\nchat-huant\n<b>pie</b>\n';

// An old link: the file itself in base64url.
const link = (text) => '#mots=' + Buffer.from(text, 'utf8').toString('base64url');
// A link the page made: compact, in the characters of a QR code's alphanumeric mode, so that
// nothing of a teacher's comment can be in it as she wrote it.
const assertCompactLink = (hash) => assert.match(hash, /^#mots=2~[0-9A-Z$+\-./:]+$/);

const openPage = (hash = '') => openGame(served, {hash});

const screenText = (page) => page.evaluate(() => window.zibozabo.screenText());

function waitForText(page, text) {
  return page.waitForFunction(
    (text) => window.zibozabo.screenText().some((line) => line.includes(text)), text,
    {timeout: kPatience});
}

// The menu's rows 9 to 16, trimmed: the categories it offers.
async function menuItems(page) {
  return (await screenText(page)).slice(8, 16).map((line) => line.trim()).filter((line) => line);
}

async function openFile(page, name, text) {
  await page.setInputFiles('#word-file', {name, mimeType: 'text/plain',
                                          buffer: Buffer.from(text, 'utf8')});
}

const faultsShown = (page) => page.evaluate(() => {
  const faults = document.getElementById('faults');
  return document.getElementById('refusal').hidden
    ? null : {text: faults.textContent, elements: faults.children.length};
});

test('the families\' page has the hook\'s screen and none of the test page\'s parts', async () => {
  const {context, page, errors} = await openPage();
  const {hook, exports} = await page.evaluate(() => ({
    hook: Object.keys(window.zibozabo).sort(),
    exports: Object.keys(Module).filter((name) => name.startsWith('_zz_')).sort(),
  }));
  assert.deepEqual(hook, ['ended', 'menuAtMillis', 'screenAttributes', 'screenText', 'soundState',
                          'waitingForKey']);
  assert.deepEqual(exports, ['_zz_audio_fill', '_zz_draft_buffer', '_zz_draft_report',
                             '_zz_key_down', '_zz_key_name_buffer',
                             '_zz_list_links', '_zz_lists_draft', '_zz_lists_link',
                             '_zz_screen_attributes',
                             '_zz_screen_text',
                             '_zz_set_muted', '_zz_set_steady', '_zz_word_file',
                             '_zz_word_file_buffer', '_zz_word_file_name_buffer',
                             '_zz_word_file_notes', '_zz_word_link', '_zz_word_link_buffer']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a file opened with the button starts a new day on its lists, and the address becomes its link', async () => {
  const {context, page, errors} = await openPage();
  assert.deepEqual(await menuItems(page), [
    '1 = les arbres', '2 = les rongeurs', '3 = les reptiles', '4 = les mollusques',
    '5 = les insectes', '6 = les rapaces', '7 = les ruminants', '8 = les crustacés']);
  // In the middle of a word turn, at the help level's prompt.
  await page.keyboard.press('1');
  await waitForText(page, '(1 A 3)');
  await openFile(page, 'fruits.txt', kFruits);
  await waitForText(page, '1 = les fruits');
  assert.deepEqual(await menuItems(page), ['1 = les fruits', '2 = les légumes']);
  assert.equal(await faultsShown(page), null);
  assertCompactLink(await page.evaluate(() => location.hash));

  // The new day plays the file's words.
  await page.keyboard.press('1');
  await waitForText(page, '(1 A 3)');
  assert.match((await screenText(page))[1], /les fruits/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a list saved by Word, a word given twice, is taken and its notes shown calmly', async () => {
  const {context, page, errors} = await openPage();
  // Windows-1252, as Word saves plain text on a French Windows.
  await page.setInputFiles('#word-file', {
    name: 'fêtes.txt', mimeType: 'text/plain',
    buffer: Buffer.from('# les f\xeates\r\nNo\xebl\r\nnoel\r\nP\xe2ques\r\n', 'latin1')});
  await waitForText(page, '1 = les fêtes');
  const shown = await faultsShown(page);
  assert.deepEqual(shown.text.split('\n'), [
    '  lu comme Windows-1252 / read as Windows-1252',
    '  ligne 3 : « noel » : déjà à la ligne 2 (le jeu lit les deux « NOEL ») ; la liste ne le ' +
      'garde qu\'une fois',
    '  line 3: "noel": already on line 2 (the game reads both as "NOEL"); the list keeps it once',
    '']);
  assert.ok(await page.evaluate(() => document.getElementById('refusal').classList.contains('notes')));
  assertCompactLink(await page.evaluate(() => location.hash));
  // A refusal afterwards is a refusal again.
  await openFile(page, 'oiseaux.txt', kBirds);
  await page.waitForFunction(() => !document.getElementById('refusal').classList.contains('notes'),
                             null, {timeout: kPatience});
  assert.deepEqual(errors, []);
  await context.close();
});

test('the button offers a sheet\'s export, read as a list a column', async () => {
  const {context, page, errors} = await openPage();
  const accepted = (await page.getAttribute('#word-file', 'accept')).split(',');
  for (const kind of ['.txt', '.csv', '.tsv']) assert.ok(accepted.includes(kind), kind);
  // As a French spreadsheet exports it: semicolons, quotes where a cell has a blank.
  await page.setInputFiles('#word-file', {
    name: 'classe.csv', mimeType: 'text/csv',
    buffer: Buffer.from('les fruits;les légumes\r\npomme;"petit pois"\r\npoire;chou\r\n', 'utf8')});
  await waitForText(page, '1 = les fruits');
  assert.deepEqual(await menuItems(page), ['1 = les fruits', '2 = les légumes']);
  assertCompactLink(await page.evaluate(() => location.hash));
  assert.deepEqual(errors, []);
  await context.close();
});

test('a refused file shows every fault as text, and the game goes on as it was', async () => {
  const {context, page, errors} = await openPage();
  await openFile(page, 'oiseaux.txt', kBirds);
  await page.waitForFunction(() => !document.getElementById('refusal').hidden, null,
                             {timeout: kPatience});
  const shown = await faultsShown(page);
  assert.equal(shown.elements, 0, 'the faults are text, never markup');
  const lines = shown.text.split('\n');
  // The hyphen, then each of <, > and / on line 4: every fault, by line, French then English.
  assert.equal(lines[0], 'oiseaux.txt : refusé, 4 fautes / refused, 4 faults');
  assert.match(lines[1], /^ {2}ligne 3 : « chat-huant » : le trait d'union /);
  assert.match(lines[2], /^ {2}line 3: "chat-huant": the hyphen /);
  assert.match(lines[3], /^ {2}ligne 4 : « <b>pie<\/b> » : « < » /);
  assert.match(lines[8], /^ {2}line 4: "<b>pie<\/b>": "\/" /);
  assert.equal(await page.evaluate(() => location.hash), '');
  assert.deepEqual((await menuItems(page))[0], '1 = les arbres');
  await page.click('#refusal-close');
  assert.equal(await faultsShown(page), null);

  // Still the same game: the keys play on, and a good file afterwards clears the faults.
  await openFile(page, 'oiseaux.txt', kBirds);
  await page.waitForFunction(() => !document.getElementById('refusal').hidden, null,
                             {timeout: kPatience});
  await page.keyboard.press('9');
  await waitForText(page, 'REGLES DU JEU');
  await openFile(page, 'fruits.txt', kFruits);
  await waitForText(page, '1 = les fruits');
  assert.equal(await faultsShown(page), null);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a file wrong on every line is refused with the first faults and the count of the rest', async () => {
  const {context, page, errors} = await openPage();
  // Near 1 MiB: a fault a line, 250 000 of them, and one for a list of over 999 words.
  await openFile(page, 'traits.txt', '# les traits\n' + 'a-b\n'.repeat(250000));
  await page.waitForFunction(() => !document.getElementById('refusal').hidden, null,
                             {timeout: kPatience});
  const lines = (await faultsShown(page)).text.split('\n');
  assert.equal(lines[0], 'traits.txt : refusé, 250001 fautes / refused, 250001 faults');
  assert.match(lines[1], /^ {2}ligne 2 : « a-b » : /);
  assert.match(lines[40], /^ {2}line 21: "a-b": /);
  assert.equal(lines[41], '  et 249981 autres fautes / and 249981 more faults');
  // The game still takes keys.
  await page.keyboard.press('9');
  await waitForText(page, 'REGLES DU JEU');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a link carries the lists: the page starts on them, and a pasted link starts a new day', async () => {
  const {context, page, errors} = await openPage(link(kFruits));
  // The first menu shown is already the old link's, and the address is the new one's.
  assert.deepEqual(await menuItems(page), ['1 = les fruits', '2 = les légumes']);
  const made = await page.evaluate(() => location.hash);
  assertCompactLink(made);
  await page.evaluate((hash) => { location.hash = hash; }, link('# les couleurs\nrouge\n'));
  await waitForText(page, '1 = les couleurs');
  assert.deepEqual(await menuItems(page), ['1 = les couleurs']);
  // The made link, pasted back, plays its lists again.
  await page.evaluate((hash) => { location.hash = hash; }, made);
  await waitForText(page, '1 = les fruits');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a damaged or refused link is said, and the built-in lists are played', async () => {
  for (const [hash, first] of [
    ['#mots=@@@', 'lien / link : abîmé, ce n’est pas une liste de mots / damaged, not a word list'],
    [link(kBirds), 'lien / link : refusé, 4 fautes / refused, 4 faults'],
  ]) {
    const {context, page, errors} = await openPage(hash);
    const shown = await faultsShown(page);
    assert.ok(shown !== null, hash);
    assert.equal(shown.text.split('\n')[0], first);
    assert.equal((await menuItems(page))[0], '1 = les arbres');
    assert.deepEqual(errors, []);
    await context.close();
  }
});
