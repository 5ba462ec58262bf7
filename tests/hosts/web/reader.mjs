// The page as a screen reader gets it, read from Chromium's accessibility tree over the DevTools
// protocol through a whole game: the screen's text beside the canvas, panel by panel, what the
// polite live region announces at each screen and then gives up, so that the tree holds the
// screen once, the keys' focus left on the canvas, a blinking prompt that changes nothing, and
// "Relire l'écran", which announces the whole screen again and takes no key from the game.
//   node reader.mjs <page folder>
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kPatience, openGame, servePage } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const served = servePage(pageFolder);

const kMenu = [
  'Z I B O - Z A B O', '0 = retour au dos', '1 = les arbres', '2 = les rongeurs',
  '3 = les reptiles', '4 = les mollusques', '5 = les insectes', '6 = les rapaces',
  '7 = les ruminants', '8 = les crustacés', '9 = règles du jeu', 'VOTRE CHOIX (0 à 9)',
].join('\n');

// The text copy of the board of "les rapaces" at a help level's prompt, `consonants` and
// `vowels` shown, SCORE and MOTS TROUVES at `score` and `found`: the left panel, then the right.
const board = (consonants, vowels, score, found) => [
  'les rapaces', `CONSONNES: ${consonants}`, `VOYELLES : ${vowels}`, `SCORE ${score}`,
  `MOTS TROUVES ${found}`, 'Retrouve les mots cachés', 'NIVEAU', '1. SANS AIDE', '2. AIDE MINI',
  '3. AIDE MAXI', 'QUEL NIVEAU', 'VOULEZ-VOUS', '(1 A 3)', 'VOUS JOUEZ', 'POUR Pt.',
  'F1 = Corriger', 'ma solution', 'F2 = Abandon', 'ZIBO ZABO',
].join('\n');

// What the accessibility tree holds: the text copy's text, the live region's text and its
// `live` property, and the roles of the focused elements.
async function readTree(session, ids) {
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textOf = (node) => (node?.childIds || []).map((id) => byId.get(id))
    .filter((child) => child && child.role.value === 'StaticText')
    .map((child) => child.name.value).join('');
  const property = (node, name) => (node?.properties || []).find((p) => p.name === name)?.value.value;
  const copy = nodes.find((node) => node.backendDOMNodeId === ids.copy);
  const news = nodes.find((node) => node.backendDOMNodeId === ids.news);
  const focused = nodes.filter((node) => !node.ignored && property(node, 'focused') === true)
    .map((node) => node.role.value);
  return {copy: textOf(copy), news: textOf(news), live: property(news, 'live'), focused};
}

// Every announcement the page makes, as it makes it, from its first (the live region emptied
// is none).
function listenToNews() {
  window.announced = [];
  document.addEventListener('DOMContentLoaded', () => {
    const news = document.getElementById('screen-news');
    new MutationObserver(() => {
      if (news.textContent !== '') window.announced.push(news.textContent);
    }).observe(news, {childList: true, characterData: true, subtree: true});
  });
}

async function openPage() {
  const {context, page, errors} = await openGame(served, {initScript: listenToNews});
  const session = await context.newCDPSession(page);
  const {root} = await session.send('DOM.getDocument');
  const backendId = async (selector) => {
    const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    return (await session.send('DOM.describeNode', {nodeId})).node.backendNodeId;
  };
  const ids = {copy: await backendId('#screen-copy'), news: await backendId('#screen-news')};
  return {context, page, errors, session, ids, heard: 0};
}

// Waits for the page to announce `news`, after what it announced before; the announcements
// between are returned.
async function announced(opened, news) {
  const handle = await opened.page.waitForFunction(([from, news]) => {
    const at = window.announced.indexOf(news, from);
    return at >= 0 && window.announced.slice(from, at + 1);
  }, [opened.heard, news], {timeout: kPatience});
  const said = await handle.jsonValue();
  opened.heard += said.length;
  return said;
}

// The tree once the live region has given up its news: the screen's text once.
async function settledTree(opened) {
  await opened.page.waitForFunction(() => document.getElementById('screen-news').textContent === '',
                                    null, {timeout: kPatience});
  return readTree(opened.session, opened.ids);
}

test('a screen reader reads each screen of a whole game from the text beside the canvas', async () => {
  const opened = await openPage();
  const {page} = opened;
  await announced(opened, kMenu);
  const menu = await settledTree(opened);
  assert.deepEqual(menu, {copy: kMenu, news: '', live: 'polite', focused: ['RootWebArea', 'Canvas']});

  await page.keyboard.press('6');
  await announced(opened, [
    'les rapaces', 'CONSONNES: B, S', 'VOYELLES : E, U', 'SCORE 0', 'MOTS TROUVES 0',
    'Retrouve les mots cachés', 'NIVEAU', '1. SANS AIDE', '2. AIDE MINI', '3. AIDE MAXI',
    'QUEL NIVEAU', 'VOULEZ-VOUS', '(1 A 3)', 'VOUS JOUEZ', 'POUR Pt.', 'F1 = Corriger',
    'ma solution', 'F2 = Abandon', 'ZIBO ZABO'].join('\n'));
  const levelPrompt = await settledTree(opened);
  assert.deepEqual(levelPrompt, {copy: board('BS', 'EU', 0, 0), news: '', live: 'polite',
                                 focused: ['RootWebArea', 'Canvas']});

  // The prompt blinks: its cells on the canvas change phase, four times, and nothing is read.
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    // Row 12, columns 29 to 35: "(1 A 3)".
    const cells = () => context.getImageData(28 * 8, 11 * 8, 7 * 8, 8).data.join(',');
    window.blinkPhases = 0;
    let last = cells();
    const look = () => {
      const now = cells();
      if (now !== last) window.blinkPhases += 1;
      last = now;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.waitForFunction(() => window.blinkPhases >= 4, null, {timeout: kPatience});
  assert.equal(await page.evaluate(() => window.announced.length), opened.heard);
  assert.deepEqual(await readTree(opened.session, opened.ids), levelPrompt);

  // BUSE found: the help asked, each letter, the next word's board. The typed answer is a
  // line of its own in the left panel.
  await page.keyboard.press('2');
  await announced(opened, 'DEBUT = B\nTAPEZ VOTRE SOLUTION\n2\nPOUR 3 Pt.');
  for (const letter of 'BUS') {
    await page.keyboard.press(letter.toLowerCase());
    assert.deepEqual(await announced(opened, letter), [letter]);
  }
  const typed = await settledTree(opened);
  assert.match(typed.copy, /\nCONSONNES: BS\nVOYELLES : EU\nDEBUT = B\nTAPEZ VOTRE SOLUTION\nBUS\nSCORE 0\n/);
  assert.match(typed.copy, /\nVOULEZ-VOUS\n\(1 A 3\) 2\nVOUS JOUEZ\nPOUR 3 Pt.\n/);
  await page.keyboard.press('e');
  assert.deepEqual(await announced(opened, 'E'), ['E']);
  await announced(opened, 'CONSONNES: B, H\nVOYELLES : I, O, U\nSCORE 3\nMOTS TROUVES 1\n(1 A 3)\nPOUR Pt.');
  assert.equal((await settledTree(opened)).copy, board('BH', 'IOU', 3, 1));

  // HIBOU at help level 3: its first and last letters, and the label between them read; then
  // given up: said, then spelled; then the name and the champions.
  await page.keyboard.press('3');
  await announced(opened, 'DEBUT = H, FIN = U\nTAPEZ VOTRE SOLUTION\n3\nPOUR 1 Pt.');
  await page.keyboard.press('F2');
  await announced(opened, 'NON, IL FALLAIT TROUVER: HIBOU\nH, I, B, O, U');
  const missed = await settledTree(opened);
  assert.match(missed.copy, /\nVOYELLES : IOU\nNON, IL FALLAIT TROUVER:\nHIBOU\nSCORE 3\n/);
  await announced(opened, 'VEUILLEZ ENTRER VOTRE NOM, SVP\n10 LETTRES MAXI:');
  for (const letter of 'LEA') {
    await page.keyboard.press(letter.toLowerCase());
    assert.deepEqual(await announced(opened, letter), [letter]);
  }
  await page.keyboard.press('Enter');
  const table = [
    'CHAMPIONS DE LA JOURNEE', '1 les arbres PLOVIK/ZED 0', '2 les rongeurs PLOVIK/ZED 0',
    '3 les reptiles PLOVIK/ZED 0', '4 les mollusques PLOVIK/ZED 0', '5 les insectes PLOVIK/ZED 0',
    '6 les rapaces LEA 3', '7 les ruminants PLOVIK/ZED 0', '8 les crustacés PLOVIK/ZED 0',
    'Tapez RETURN pour retour au menu'].join('\n');
  // The title's letters come in one column a tone: read once, whole, with the table.
  assert.deepEqual(await announced(opened, table), [table]);
  const champions = await settledTree(opened);
  assert.deepEqual(champions, {copy: table, news: '', live: 'polite',
                               focused: ['RootWebArea', 'Canvas']});

  // "Relire l'écran", by the keyboard: the first button after the picture. Its Enter is not
  // the game's, which would leave the table.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'reread');
  await page.keyboard.press('Enter');
  assert.deepEqual(await announced(opened, table), [table]);
  assert.deepEqual(await settledTree(opened), champions);
  assert.ok(await page.evaluate(() => window.zibozabo.waitingForKey));
  assert.deepEqual(opened.errors, []);
  await opened.context.close();
});
