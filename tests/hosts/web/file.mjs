// The pages opened from a file:// address, as a double-click on a USB stick or a mail's
// attachment opens them: the single file plays the whole game with nothing fetched beside it,
// and the folder's page, which cannot, says what to do instead.
//   node file.mjs <page folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { kPatience, lacks, launchBrowser } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const singleFile = pathToFileURL(path.resolve(pageFolder, 'zibozabo.html')).href;
const folderPage = pathToFileURL(path.resolve(pageFolder, 'index.html')).href;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const kFruits = '# les fruits\npomme\npoire\n# les légumes\nchou\n';
const link = (text) => '#mots=' + Buffer.from(text, 'utf8').toString('base64url');

// The page at `address`, with what it asked for and what it complained of: a player sees
// neither, but an error there is a fault all the same.
async function openPage(address, options = {viewport: {width: 1280, height: 800}}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const complaints = [];
  const fetched = [];
  page.on('pageerror', (error) => complaints.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') complaints.push(message.text());
  });
  page.on('request', (request) => fetched.push(request.url()));
  // A service worker's registration refused there may be silent: it is counted, where the
  // engine lets a script run before the page's.
  if (!lacks('scriptBeforePage')) {
    await page.addInitScript(() => {
      window.workersRegistered = 0;
      if (!navigator.serviceWorker) return;
      const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
      navigator.serviceWorker.register = (...names) => { ++window.workersRegistered; return register(...names); };
    });
  }
  await page.goto(address);
  return {context, page, complaints, fetched};
}

async function openGame(hash = '', options = undefined) {
  const opened = await openPage(singleFile + hash, options);
  await opened.page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null,
                                    null, {timeout: kPatience});
  return opened;
}

function waitForText(page, text) {
  return page.waitForFunction(
    (text) => window.zibozabo.screenText().some((line) => line.includes(text)), text,
    {timeout: kPatience});
}

function waitForRow(page, number, pattern) {
  return page.waitForFunction(
    ([number, source]) => new RegExp(source).test(window.zibozabo.screenText()[number - 1] || ''),
    [number, pattern.source], {timeout: kPatience});
}

// Nothing but the file itself, and what it makes in memory (the sleep's worker): neither asked
// of the browser nor in the page's own resource timing. (Only Chromium's driver tells of a
// file:// address asked for; Firefox's and WebKit's tell of the network's alone.)
async function assertNothingFetched(page, fetched) {
  const timed = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
  assert.deepEqual(fetched.concat(timed).filter((url) => !url.startsWith('blob:') && !url.startsWith('data:'))
                       .map((url) => url.split('#')[0]).filter((url) => url !== singleFile),
                   []);
}

test('the single file plays a word turn from its file, with sound after the first key', async () => {
  const {context, page, complaints, fetched} = await openGame();
  await waitForRow(page, 5, /Z I B O - Z A B O/);
  assert.equal(await page.evaluate(() => window.zibozabo.soundState()), 'waiting');
  await page.keyboard.press('6');
  await waitForRow(page, 2, /les rapaces/);
  assert.equal(await page.evaluate(() => window.zibozabo.soundState()), 'on');
  await page.keyboard.press('2');
  await waitForRow(page, 15, /POUR 3 Pt\./);
  for (const key of ['b', 'u', 's', 'e']) await page.keyboard.press(key);
  await waitForRow(page, 17, /SCORE +3 /);
  await waitForRow(page, 5, /CONSONNES: {2}BH /);

  assert.equal(await page.locator('link[rel="manifest"]').count(), 0);
  if (!lacks('scriptBeforePage')) assert.equal(await page.evaluate(() => window.workersRegistered), 0);
  assert.equal(await page.evaluate(() => document.querySelector('meta[name="version"]').content),
               await page.locator('#version').innerText().then((text) => text.split(' ')[1]));
  assert.match(await page.locator('#version').innerText(), /^ZIBO-ZABO \d+\.\d+\.\d+$/);
  assert.ok(await page.locator('#advice').isHidden());
  await assertNothingFetched(page, fetched);
  assert.deepEqual(complaints, []);
  await context.close();
});

test('the single file takes a list from the button and from a link, and shares it', async () => {
  const opened = await openGame();
  await opened.page.setInputFiles('#word-file', {name: 'fruits.txt', mimeType: 'text/plain',
                                                 buffer: Buffer.from(kFruits, 'utf8')});
  await waitForText(opened.page, '1 = les fruits');
  const hash = await opened.page.evaluate(() => location.hash);
  assert.match(hash, /^#mots=2~/);
  // The share box and its QR code are inside the file: nothing is fetched for them.
  await opened.page.click('#share');
  await opened.page.waitForFunction(() => document.getElementById('share-qr').width > 0, null,
                                    {timeout: kPatience});
  assert.equal(await opened.page.inputValue('#share-link'), singleFile + hash);
  await assertNothingFetched(opened.page, opened.fetched);
  assert.deepEqual(opened.complaints, []);
  await opened.context.close();

  const linked = await openGame(link('# les couleurs\nrouge\nvert\n'));
  assert.ok((await linked.page.evaluate(() => window.zibozabo.screenText()))[8].includes('1 = les couleurs'));
  await linked.page.keyboard.press('1');
  await waitForRow(linked.page, 2, /les couleurs/);
  assert.deepEqual(linked.complaints, []);
  await linked.context.close();
});

test('the single file plays with touches on a phone', {skip: lacks('touchScreen')}, async () => {
  const {context, page, complaints} = await openGame('', {
    viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  assert.ok(await page.locator('#pad').isVisible());
  await page.tap('#pad button[data-key="6"]');
  await waitForRow(page, 2, /les rapaces/);
  assert.deepEqual(complaints, []);
  await context.close();
});

test('the folder\'s page opened from its file says what to do, in French and English', async () => {
  const {context, page, complaints, fetched} = await openPage(folderPage);
  const advice = page.locator('#advice');
  await advice.waitFor({state: 'visible', timeout: kPatience});
  const french = await page.locator('#advice [lang="fr"]').innerText();
  const english = await page.locator('#advice [lang="en"]').innerText();
  assert.match(french, /ouvrez plutôt le fichier zibozabo\.html/);
  assert.match(french, /serveur web/);
  assert.match(english, /open the file zibozabo\.html instead/);
  assert.match(english, /web server/);
  // Over the whole page: nothing black is left to see.
  const box = await advice.boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 1280, 800]);
  assert.ok(!fetched.some((url) => url.endsWith('.wasm')), 'the game\'s wasm is never asked for');
  assert.deepEqual(complaints, []);

  // Its link leads to the single file, beside it.
  await page.click('#advice a');
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null, null,
                             {timeout: kPatience});
  assert.equal(await page.url(), singleFile);
  await context.close();
});
