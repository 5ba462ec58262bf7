// The page's worker on a first visit, from a server that sends no validators (no ETag, no
// Last-Modified, no Cache-Control), so that nothing it sent can be revalidated: each file
// crosses the network once, and once the server is gone a reload plays from the worker's cache.
//   node offline.mjs <page folder>
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { kPatience, lacks, launchBrowser } from './PageTests.mjs';

const [pageFolder] = process.argv.slice(2);
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// The folder's files, each request counted by its path; or, as `mode` says, a captive
// portal's login page for every request, a server that takes each request and never answers,
// or the files with the page changed (a new copy of the same build).
const requests = new Map();
const server = {mode: 'files', answered: 0, unanswered: 0, http: null};
const kPortalPage = '<!doctype html><html><body><h1>Wi-Fi login</h1></body></html>';
server.http = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://127.0.0.1').pathname;
  requests.set(name, (requests.get(name) || 0) + 1);
  if (server.mode === 'silent') {
    server.unanswered += 1;
    return;
  }
  server.answered += 1;
  if (server.mode === 'portal') {
    response.writeHead(200, {'Content-Type': 'text/html'}).end(kPortalPage);
    return;
  }
  const file = path.join(pageFolder, name.endsWith('/') ? name + 'index.html' : name);
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    const changed = server.mode === 'changed' && type === 'text/html';
    response.writeHead(200, {'Content-Type': type});
    response.end(changed ? Buffer.concat([Buffer.from('<!-- changed -->'), data]) : data);
  });
});

let browser;
before(async () => {
  await new Promise((resolve) => server.http.listen(0, '127.0.0.1', resolve));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server.http.closeAllConnections();
  server.http.close();
});

const menuShown = (page) => page.waitForFunction(
  () => window.zibozabo && window.zibozabo.menuAtMillis !== null &&
        window.zibozabo.screenText()[4].includes('Z I B O - Z A B O'),
  null, {timeout: kPatience});

// The page's first visit, until its worker holds the page's files.
async function firstVisit() {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.http.address().port}/`);
  await menuShown(page);
  // The worker is activated once its cache is filled, and then takes the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: kPatience});
  return {context, page};
}

// The worker's files, by path, as text (latin-1, so that a binary file's mark reads too).
const keptFiles = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const cache = await caches.open(names.find((name) => name.startsWith('zibozabo')));
  const files = {};
  for (const request of await cache.keys()) {
    const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
    files[new URL(request.url).pathname] = new TextDecoder('latin1').decode(bytes);
  }
  return {names, files};
});

test('a first visit downloads each file once; then the page plays without its server', async () => {
  const {context, page} = await firstVisit();
  const {names, files} = await keptFiles(page);
  const version = fs.readFileSync(path.join(pageFolder, 'sw.js'), 'utf8').match(/zibozabo-build:([^']+)/)[1];
  assert.deepEqual(names, [`zibozabo-${version}`]);
  assert.deepEqual(Object.keys(files).sort(), ['/', '/editor.js', '/icon-192.png', '/icon-512.png', '/index.html',
                                               '/index.js', '/index.wasm', '/manifest.webmanifest',
                                               '/share.js']);
  for (const [name, text] of Object.entries(files)) {
    assert.ok(text.slice(-256).includes(`zibozabo-build:${version}`), `${name} unmarked`);
  }
  // Where the browser has an HTTP cache for the worker to take them from.
  if (!lacks('httpCache')) {
    const counted = Object.fromEntries(requests);
    for (const name of ['/', '/index.js', '/index.wasm', '/sw.js', '/share.js']) {
      assert.equal(counted[name], 1, `${name} requested ${counted[name] || 0} times`);
    }
    for (const [name, count] of requests) assert.equal(count, 1, `${name} requested ${count} times`);
  }

  server.http.closeAllConnections();
  await new Promise((resolve) => server.http.close(resolve));
  await page.reload();
  await menuShown(page);
  await context.close();
  await new Promise((resolve) => server.http.listen(0, '127.0.0.1', resolve));
});

test('the worker keeps the game\'s own files, never a portal\'s page, and waits for no silent server', async () => {
  const {context, page} = await firstVisit();
  const reload = async () => {
    await page.reload({waitUntil: 'commit', timeout: kPatience});
    await menuShown(page);
  };
  // Keeps the page as it is now (the same build's, changed).
  const hasChangedPage = async () => {
    const {files} = await keptFiles(page);
    return files['/'].startsWith('<!-- changed -->');
  };
  server.mode = 'changed';
  await reload();
  for (const deadline = Date.now() + kPatience; !(await hasChangedPage());) {
    assert.ok(Date.now() < deadline, 'the server\'s new copy of the page was never kept');
  }

  // Every request answered with a login page: the game plays on from the copies kept.
  server.mode = 'portal';
  server.answered = 0;
  await reload();
  assert.ok(server.answered > 0, 'the portal was never asked');
  const {files} = await keptFiles(page);
  assert.equal(Object.keys(files).length, 9);
  for (const [name, text] of Object.entries(files)) {
    assert.ok(!text.includes('Wi-Fi login'), `the portal's page was kept as ${name}`);
  }
  assert.ok(await hasChangedPage());

  // A server that takes each request and never answers: the copies kept, after a while.
  server.mode = 'silent';
  await reload();
  assert.ok(server.unanswered > 0, 'the silent server was never asked');
  server.http.closeAllConnections();
  await context.close();
  server.mode = 'files';
});
