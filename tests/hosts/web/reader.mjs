// The page as a screen reader gets it, read from Chromium's accessibility tree over the DevTools
// protocol through a whole game: the screen's text beside the canvas, what the polite live
// region announces at each screen, the keys' focus left on the canvas, and a blinking prompt
// that changes neither.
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
// `vowels` shown, SCORE and MOTS TROUVES at `score` and `found`.
const board = (consonants, vowels, score, found) => [
  'les rapaces – NIVEAU', '1. SANS AIDE', `CONSONNES: ${consonants}`, '2. AIDE MINI',
  `VOYELLES : ${vowels}`, '3. AIDE MAXI', 'QUEL NIVEAU', 'VOULEZ-VOUS', '(1 A 3)', 'VOUS JOUEZ',
  'POUR Pt.', `SCORE ${score} – F1 = Corriger`, 'ma solution',
  `MOTS TROUVES ${found} – F2 = Abandon`, 'Retrouve les mots cachés – ZIBO ZABO',
].join('\n');

// What the accessibility tree holds: the text copy's text, the live region's text and its
// `live` property, and the roles of the focused elements.
async function readTree(session, ids) {
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textOf = (node) => (node.childIds || []).map((id) => byId.get(id))
    .filter((child) => child && child.role.value === 'StaticText')
    .map((child) => child.name.value).join('');
  const property = (node, name) => (node.properties || []).find((p) => p.name === name)?.value.value;
  const copy = nodes.find((node) => node.backendDOMNodeId === ids.copy);
  const news = nodes.find((node) => node.backendDOMNodeId === ids.news);
  const focused = nodes.filter((node) => !node.ignored && property(node, 'focused') === true)
    .map((node) => node.role.value);
  return {copy: textOf(copy), news: textOf(news), live: property(news, 'live'), focused};
}

async function openPage() {
  const {context, page, errors} = await openGame(served);
  const session = await context.newCDPSession(page);
  const {root} = await session.send('DOM.getDocument');
  const backendId = async (selector) => {
    const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    return (await session.send('DOM.describeNode', {nodeId})).node.backendNodeId;
  };
  const ids = {copy: await backendId('#screen-copy'), news: await backendId('#screen-news')};
  // Every announcement the page makes, as it makes it.
  await page.evaluate(() => {
    window.announced = [];
    const news = document.getElementById('screen-news');
    new MutationObserver(() => window.announced.push(news.textContent))
      .observe(news, {childList: true, characterData: true, subtree: true});
  });
  return {context, page, errors, session, ids};
}

// The tree once the live region announces `news`: for a screen shown only while tones play,
// caught before the game goes on.
async function treeWhenAnnounced(opened, news) {
  const deadline = Date.now() + kPatience;
  for (;;) {
    const tree = await readTree(opened.session, opened.ids);
    if (tree.news === news) return tree;
    if (Date.now() > deadline) assert.fail(`never announced ${JSON.stringify(news)}: ${tree.news}`);
  }
}

test('a screen reader reads each screen of a whole game from the text beside the canvas', async () => {
  const opened = await openPage();
  const {page} = opened;
  const menu = await readTree(opened.session, opened.ids);
  assert.deepEqual(menu, {copy: kMenu, news: kMenu, live: 'polite', focused: ['RootWebArea', 'Canvas']});

  await page.keyboard.press('6');
  const levelPrompt = await treeWhenAnnounced(opened, [
    'les rapaces', 'NIVEAU', '1. SANS AIDE', 'CONSONNES: B, S', '2. AIDE MINI', 'VOYELLES : E, U',
    '3. AIDE MAXI', 'QUEL NIVEAU', 'VOULEZ-VOUS', '(1 A 3)', 'VOUS JOUEZ', 'POUR Pt.', 'SCORE 0',
    'F1 = Corriger', 'ma solution', 'MOTS TROUVES 0', 'F2 = Abandon', 'Retrouve les mots cachés',
    'ZIBO ZABO'].join('\n'));
  assert.equal(levelPrompt.copy, board('BS', 'EU', 0, 0));
  assert.deepEqual(levelPrompt.focused, ['RootWebArea', 'Canvas']);

  // The prompt blinks: its cells on the canvas change phase, four times, and nothing is read.
  const announcedBefore = await page.evaluate(() => window.announced.length);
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
  assert.equal(await page.evaluate(() => window.announced.length), announcedBefore);
  assert.deepEqual(await readTree(opened.session, opened.ids), levelPrompt);

  // BUSE found: the help asked, each letter, the next word's board.
  await page.keyboard.press('2');
  const answer = await treeWhenAnnounced(opened, 'DEBUT = B\nTAPEZ VOTRE SOLUTION\n2\nPOUR 3 Pt.');
  assert.match(answer.copy, /\nDEBUT = B – QUEL NIVEAU\nVOULEZ-VOUS\nTAPEZ VOTRE SOLUTION – \(1 A 3\) 2\n/);
  for (const letter of 'BUS') {
    await page.keyboard.press(letter.toLowerCase());
    await treeWhenAnnounced(opened, letter);
  }
  await page.keyboard.press('e');
  const found = await treeWhenAnnounced(opened, 'E');
  assert.match(found.copy, /\nBUSE – VOUS JOUEZ\n/);
  const next = await treeWhenAnnounced(
    opened, 'CONSONNES: B, H\nVOYELLES : I, O, U\n(1 A 3)\nPOUR Pt.\nSCORE 3\nMOTS TROUVES 1');
  assert.equal(next.copy, board('BH', 'IOU', 3, 1));

  // HIBOU given up: said, then spelled; then the name and the champions.
  await page.keyboard.press('1');
  await treeWhenAnnounced(opened, 'TAPEZ VOTRE SOLUTION\n1\nPOUR 5 Pt.');
  await page.keyboard.press('F2');
  const missed = await treeWhenAnnounced(opened, 'NON, IL FALLAIT TROUVER: HIBOU\nH, I, B, O, U');
  assert.match(missed.copy, /\nNON, IL FALLAIT TROUVER: – QUEL NIVEAU\nVOULEZ-VOUS\nHIBOU – \(1 A 3\) 1\n/);
  await treeWhenAnnounced(opened, 'VEUILLEZ ENTRER VOTRE NOM, SVP\n10 LETTRES MAXI:');
  for (const letter of 'LEA') {
    await page.keyboard.press(letter.toLowerCase());
    await treeWhenAnnounced(opened, letter);
  }
  const beforeTable = await page.evaluate(() => window.announced.length);
  await page.keyboard.press('Enter');
  const table = [
    'CHAMPIONS DE LA JOURNEE', '1 les arbres PLOVIK/ZED 0', '2 les rongeurs PLOVIK/ZED 0',
    '3 les reptiles PLOVIK/ZED 0', '4 les mollusques PLOVIK/ZED 0', '5 les insectes PLOVIK/ZED 0',
    '6 les rapaces LEA 3', '7 les ruminants PLOVIK/ZED 0', '8 les crustacés PLOVIK/ZED 0',
    'Tapez RETURN pour retour au menu'].join('\n');
  const champions = await treeWhenAnnounced(opened, table);
  assert.deepEqual(champions, {copy: table, news: table, live: 'polite',
                               focused: ['RootWebArea', 'Canvas']});
  // The title's letters come in one column a tone: read once, whole, with the table.
  assert.deepEqual(await page.evaluate((from) => window.announced.slice(from), beforeTable), [table]);
  assert.deepEqual(opened.errors, []);
  await opened.context.close();
});
