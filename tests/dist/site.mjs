// The game's site in Chromium, as a family meets it: served by a static host, and opened from its
// files (a USB stick). Every link and picture resolves inside the site, each download is the
// file SHA256SUMS names, "Jouer maintenant" reaches the game's menu, the teacher's example link
// plays its lists, nothing is asked of any other place, and axe-core finds nothing to fault in
// its accessibility on a laptop or a phone.
//   node site.mjs <site folder> <web/tools folder, its modules installed> <axe.min.js>
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [siteFolder, toolsFolder, axeScript] = process.argv.slice(2).map((arg) => path.resolve(arg));
const {launchChromium} = await import(pathToFileURL(path.join(toolsFolder, 'Chromium.mjs')).href);
const {serveFolder} = await import(pathToFileURL(path.join(toolsFolder, 'StaticServer.mjs')).href);

// Only a bound on a wait for something that must come: the menu's sweeps alone take seconds.
const kPatience = 60000;
const laptop = {viewport: {width: 1366, height: 768}};
const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};

const sums = new Map(fs.readFileSync(path.join(siteFolder, 'SHA256SUMS'), 'utf8').trim().split('\n')
  .map((line) => [line.slice(66), line.slice(0, 64)]));
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

let browser;
let server;
let origin;
before(async () => {
  server = await serveFolder(siteFolder);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const siteFileUrl = pathToFileURL(siteFolder).href + '/';
const ways = [
  {
    name: 'served',
    address: () => `${origin}/`,
    inSite: (url) => url.startsWith(`${origin}/`),
    // What a host answers for the address, as bytes, or null.
    read: async (url) => {
      const response = await fetch(url);
      return response.ok ? Buffer.from(await response.arrayBuffer()) : null;
    },
    gameAddress: () => `${origin}/page/`,
  },
  {
    name: 'opened from its files',
    address: () => `${siteFileUrl}index.html`,
    inSite: (url) => url.startsWith(siteFileUrl),
    read: async (url) => {
      let file = fileURLToPath(url);
      if (url.endsWith('/')) file = path.join(file, 'index.html');
      return fs.existsSync(file) && fs.statSync(file).isFile() ? fs.readFileSync(file) : null;
    },
    gameAddress: () => siteFileUrl + [...sums.keys()].find((name) => name.endsWith('.html')),
  },
];

// The site in a fresh context, with every address it asked for and every error it raised.
async function openSite(way, options = laptop) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const requested = [];
  const errors = [];
  context.on('request', (request) => requested.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(way.address());
  return {context, page, requested, errors};
}

// Nothing the site or the game it opened asked for came from anywhere else.
async function closeSite(way, {context, requested, errors}) {
  await context.close();
  const outside = requested.filter((url) => !way.inSite(url) && !/^(data|blob):/.test(url));
  assert.deepEqual(outside, [], 'requests that left the site');
  assert.deepEqual(errors, []);
}

const withoutHash = (url) => url.split('#')[0];

function waitForMenuShowing(page, text) {
  return page.waitForFunction(
    (text) => window.zibozabo?.screenText?.().some((line) => line.includes(text)), text,
    {timeout: kPatience});
}

for (const way of ways) {
  describe(`the site ${way.name}`, () => {
    test('every link and picture resolves inside the site', async () => {
      const opened = await openSite(way);
      const {page} = opened;
      const targets = await page.evaluate(() => [
        ...[...document.querySelectorAll('a[href]')].map((a) => ({kind: 'link', url: a.href})),
        ...[...document.querySelectorAll('img')].map((img) => ({
          kind: 'picture', url: img.currentSrc || img.src, shown: img.complete && img.naturalWidth > 0,
        })),
        ...[...document.querySelectorAll('link[href], script[src]')]
          .map((element) => ({kind: 'resource', url: element.href || element.src})),
      ]);
      assert.ok(targets.filter((target) => target.kind === 'link').length >= 10);
      for (const target of targets) {
        assert.ok(way.inSite(target.url), `${target.url} is not in the site`);
        assert.notEqual(await way.read(withoutHash(target.url)), null, `${target.url} is missing`);
        const hash = target.url.includes('#') ? target.url.split('#')[1] : '';
        if (target.kind === 'link' && hash && withoutHash(target.url) === withoutHash(page.url())) {
          assert.ok(await page.locator(`[id="${hash}"]`).count(), `no #${hash} on the page`);
        }
        if (target.kind === 'picture') assert.ok(target.shown, `${target.url} is not shown`);
      }
      await closeSite(way, opened);
    });

    test('each download is the file SHA256SUMS names, with its size and checksum shown', async () => {
      const opened = await openSite(way);
      const downloads = await opened.page.$$eval('article.download', (articles) => articles.map((a) => ({
        name: a.dataset.file,
        url: a.querySelector('h3 a').href,
        size: a.querySelector('.size').textContent,
        sha256: a.querySelector('.sha256').textContent.trim(),
      })));
      assert.deepEqual(downloads.map((d) => d.name).sort(), [...sums.keys()].sort());
      for (const download of downloads) {
        const bytes = await way.read(download.url);
        assert.ok(bytes, `${download.url} is missing`);
        assert.equal(download.sha256, sums.get(download.name), `${download.name}'s checksum shown`);
        assert.equal(sha256(bytes), sums.get(download.name), `${download.name}'s bytes`);
        const shownBytes = /\(([0-9 ]+) octets\)/.exec(download.size)?.[1].replace(/ /g, '');
        assert.equal(Number(shownBytes), bytes.length, `${download.name}'s size: ${download.size}`);
      }
      assert.equal(sha256(await way.read(new URL('SHA256SUMS', way.address()).href)),
                   sha256(fs.readFileSync(path.join(siteFolder, 'SHA256SUMS'))));
      await closeSite(way, opened);
    });

    test('"Jouer maintenant" opens the game at its menu', async () => {
      const opened = await openSite(way);
      await opened.page.click('#play');
      await opened.page.waitForURL(way.gameAddress(), {timeout: kPatience});
      await waitForMenuShowing(opened.page, '1 = les arbres');
      await closeSite(way, opened);
    });

    test('the teacher\'s example link plays its lists', async () => {
      const opened = await openSite(way);
      await opened.page.click('#example-link');
      await opened.page.waitForURL((url) => url.href.startsWith(`${way.gameAddress()}#mots=`),
                                   {timeout: kPatience});
      await waitForMenuShowing(opened.page, '1 = les jours');
      await waitForMenuShowing(opened.page, '2 = les mois');
      await closeSite(way, opened);
    });
  });
}

describe('the site\'s accessibility (axe-core)', () => {
  for (const [name, options] of [['a laptop', laptop], ['a phone', phone]]) {
    test(`on ${name}: no fault found, and nothing wider than the screen`, async () => {
      const opened = await openSite(ways[0], options);
      const {page} = opened;
      await page.addScriptTag({path: axeScript});
      const faults = await page.evaluate(async () => {
        const results = await window.axe.run(document, {
          runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']},
        });
        return results.violations.map((fault) => `${fault.id}: ${fault.nodes.map((node) => node.target).join(' ')}`);
      });
      assert.deepEqual(faults, []);
      const widths = await page.evaluate(() => ({page: document.documentElement.scrollWidth,
                                                 screen: window.innerWidth}));
      assert.ok(widths.page <= widths.screen, `the page is ${widths.page} px wide on ${widths.screen}`);
      await closeSite(ways[0], opened);
    });
  }
});
