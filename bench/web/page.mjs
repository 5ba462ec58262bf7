// The page's figures, in headless Chromium:
// - its download: index.html, index.js and index.wasm compressed as a server would send them
//   (gzip -9), and as they are; and share.js apart, fetched at the first click on "Partager";
// - the time from the start of loading to the menu waiting for a key (the median of 7 loads);
// - the processor time of the tab's main thread while the game waits at a prompt, from
//   Chromium's performance metrics (TaskDuration), as a share of one core: at the menu, and at
//   the level prompt, where a text blinks, once the sound has been let go.
//   node page.mjs <page folder>
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium } from '../../web/tools/Chromium.mjs';
import { serveFolder } from '../../web/tools/StaticServer.mjs';

const folder = process.argv[2];
const kLoads = 7;
const kIdleSeconds = 10;

let raw = 0;
let compressed = 0;
for (const name of ['index.html', 'index.js', 'index.wasm']) {
  const data = fs.readFileSync(path.join(folder, name));
  const gzipped = zlib.gzipSync(data, {level: 9}).length;
  raw += data.length;
  compressed += gzipped;
  console.log(`web page: ${name.padEnd(10)} ${String(data.length).padStart(7)} bytes, ${String(gzipped).padStart(7)} gzip -9`);
}
console.log(`web page: download   ${String(raw).padStart(7)} bytes, ${String(compressed).padStart(7)} gzip -9`);
const share = fs.readFileSync(path.join(folder, 'share.js'));
console.log(`web page: share.js   ${String(share.length).padStart(7)} bytes, ${String(zlib.gzipSync(share, {level: 9}).length).padStart(7)} gzip -9, at the first share`);

const server = await serveFolder(folder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const sleep = (millis) => new Promise((resolve) => setTimeout(resolve, millis));

async function openPage() {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null,
                             null, {timeout: 60000});
  return {context, page};
}

const times = [];
for (let i = 0; i < kLoads; ++i) {
  const {context, page} = await openPage();
  times.push(await page.evaluate(() => window.zibozabo.menuAtMillis));
  await context.close();
}
times.sort((a, b) => a - b);
console.log(`web page: load to menu ${times[kLoads >> 1].toFixed(0)} ms median ` +
            `(${times[0].toFixed(0)} to ${times[kLoads - 1].toFixed(0)} ms over ${kLoads} loads)`);

async function idleShare(page, label) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable', {timeDomain: 'timeTicks'});
  const metric = (metrics, name) => metrics.find((m) => m.name === name).value;
  const first = (await session.send('Performance.getMetrics')).metrics;
  await sleep(kIdleSeconds * 1000);
  const last = (await session.send('Performance.getMetrics')).metrics;
  const busy = metric(last, 'TaskDuration') - metric(first, 'TaskDuration');
  const elapsed = metric(last, 'Timestamp') - metric(first, 'Timestamp');
  console.log(`web page: idle at ${label}: ${((busy / elapsed) * 100).toFixed(2)} % of a core ` +
              `(${(busy * 1000).toFixed(1)} ms busy in ${elapsed.toFixed(1)} s)`);
  await session.detach();
}

{
  const {context, page} = await openPage();
  await idleShare(page, 'the menu');
  await page.keyboard.press('6');
  await page.waitForFunction(() => (window.zibozabo.screenText()[11] || '').includes('(1 A 3)'),
                             null, {timeout: 60000});
  // The sweep is over once the board is drawn; the sound is let go two seconds after it.
  await sleep(3000);
  await idleShare(page, 'the level prompt');
  await context.close();
}

await browser.close();
server.close();
