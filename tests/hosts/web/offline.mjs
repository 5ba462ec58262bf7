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

// The folder's files, each request counted by its path.
const requests = new Map();
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://127.0.0.1').pathname;
  requests.set(name, (requests.get(name) || 0) + 1);
  const file = path.join(pageFolder, name.endsWith('/') ? name + 'index.html' : name);
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    response.writeHead(200, {'Content-Type': type});
    response.end(data);
  });
});

let browser;
before(async () => {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server.close();
});

const menuShown = (page) => page.waitForFunction(
  () => window.zibozabo && window.zibozabo.menuAtMillis !== null &&
        window.zibozabo.screenText()[4].includes('Z I B O - Z A B O'),
  null, {timeout: kPatience});

test('a first visit downloads each file once; then the page plays without its server', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await menuShown(page);
  // The worker is activated once its cache is filled, and then takes the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: kPatience});
  const cached = await page.evaluate(async () => {
    const cache = await caches.open('zibozabo');
    return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
  });
  assert.deepEqual(cached, ['/', '/icon-192.png', '/icon-512.png', '/index.html', '/index.js',
                            '/index.wasm', '/manifest.webmanifest']);
  // Where the browser has an HTTP cache for the worker to take them from.
  if (!lacks('httpCache')) {
    const counted = Object.fromEntries(requests);
    for (const name of ['/', '/index.js', '/index.wasm', '/sw.js']) {
      assert.equal(counted[name], 1, `${name} requested ${counted[name] || 0} times`);
    }
    for (const [name, count] of requests) assert.equal(count, 1, `${name} requested ${count} times`);
  }

  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.reload();
  await menuShown(page);
  await context.close();
});
