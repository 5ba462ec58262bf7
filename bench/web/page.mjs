// The page's figures, in headless Chromium:
// - its download: index.html, index.js and index.wasm compressed as a server would send them
//   (gzip -9), and as they are; and share.js and editor.js apart, fetched at the first click on
//   "Partager" and on "Écrire une liste" or "Modifier";
// - the time from the start of loading to the menu waiting for a key (the median of 7 loads);
// - what a first visit downloads, until the worker has filled its cache: requests and bytes;
// - the processor time while the game waits at a prompt, as a share of one core: of the tab's
//   main thread, from Chromium's performance metrics (TaskDuration), and of the tab's renderer
//   process as a whole, all its threads, from Linux's scheduler (/proc/<pid>/task/*/schedstat);
//   at the menu, and at the level prompt, where a text blinks, once the sound has been let go.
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
for (const [name, when] of [['share.js', 'at the first share'], ['editor.js', 'as the editor first opens']]) {
  const data = fs.readFileSync(path.join(folder, name));
  console.log(`web page: ${name.padEnd(10)} ${String(data.length).padStart(7)} bytes, ${String(zlib.gzipSync(data, {level: 9}).length).padStart(7)} gzip -9, ${when}`);
}

const server = await serveFolder(folder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const browserSession = await browser.newBrowserCDPSession();
const sleep = (millis) => new Promise((resolve) => setTimeout(resolve, millis));

// The bytes the server sends, and its answers, counted.
const served = {requests: 0, bytes: 0};
server.on('request', (request, response) => {
  const end = response.end.bind(response);
  response.end = (data, ...rest) => {
    served.requests += 1;
    served.bytes += data ? data.length : 0;
    return end(data, ...rest);
  };
});

const renderers = async () => (await browserSession.send('SystemInfo.getProcessInfo'))
  .processInfo.filter((process) => process.type === 'renderer').map((process) => process.id);

// The nanoseconds each thread of process `pid` has run, by thread, or null where Linux does not
// tell.
function threadRunNanos(pid) {
  try {
    const threads = new Map();
    for (const thread of fs.readdirSync(`/proc/${pid}/task`)) {
      try {
        const name = fs.readFileSync(`/proc/${pid}/task/${thread}/comm`, 'utf8').trim();
        const schedstat = fs.readFileSync(`/proc/${pid}/task/${thread}/schedstat`, 'utf8');
        const nanos = Number(schedstat.split(' ')[0]);
        threads.set(thread, {name, nanos});
      } catch {
        // A thread just ended.
      }
    }
    return threads;
  } catch {
    return null;
  }
}

// What each thread ran between two readings, in seconds, the busiest first.
function threadRuns(first, last) {
  const runs = [];
  for (const [thread, {name, nanos}] of last) {
    runs.push({name, seconds: (nanos - (first.get(thread)?.nanos || 0)) / 1e9});
  }
  return runs.sort((a, b) => b.seconds - a.seconds);
}

async function openPage() {
  const before = await renderers();
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null,
                             null, {timeout: 60000});
  // The context's own renderers: the tab's, and any spare one Chromium keeps.
  const mine = (await renderers()).filter((id) => !before.includes(id));
  return {context, page, mine};
}

{
  served.requests = 0;
  served.bytes = 0;
  const {context, page} = await openPage();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: 60000});
  console.log(`web page: first visit ${served.requests} requests, ${served.bytes} bytes ` +
              '(until the worker holds the page)');
  await context.close();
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

async function idleShare(page, mine, label) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable', {timeDomain: 'timeTicks'});
  const metric = (metrics, name) => metrics.find((m) => m.name === name).value;
  const first = (await session.send('Performance.getMetrics')).metrics;
  const firstRun = mine.map(threadRunNanos);
  await sleep(kIdleSeconds * 1000);
  const last = (await session.send('Performance.getMetrics')).metrics;
  const lastRun = mine.map(threadRunNanos);
  const busy = metric(last, 'TaskDuration') - metric(first, 'TaskDuration');
  const elapsed = metric(last, 'Timestamp') - metric(first, 'Timestamp');
  console.log(`web page: idle at ${label}: main thread ${((busy / elapsed) * 100).toFixed(2)} % ` +
              `of a core (${(busy * 1000).toFixed(1)} ms busy in ${elapsed.toFixed(1)} s)`);
  // The tab's renderer is the context's busiest; its busiest threads are named.
  if (mine.length === 0 || firstRun.includes(null) || lastRun.includes(null)) return;
  const processes = mine.map((pid, i) => threadRuns(firstRun[i], lastRun[i]));
  const total = (threads) => threads.reduce((sum, thread) => sum + thread.seconds, 0);
  const tab = processes.reduce((a, b) => (total(b) > total(a) ? b : a));
  const run = total(tab);
  const named = tab.filter((thread) => thread.seconds >= run / 10)
    .map((thread) => `${thread.name} ${((thread.seconds / elapsed) * 100).toFixed(2)}`).join(', ');
  console.log(`web page: idle at ${label}: renderer ${((run / elapsed) * 100).toFixed(2)} % ` +
              `of a core (${(run * 1000).toFixed(1)} ms run in ${elapsed.toFixed(1)} s; ${named})`);
  await session.detach();
}

{
  const {context, page, mine} = await openPage();
  // Settled: the worker's cache filled, the game's code compiled again for speed.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: 60000});
  await sleep(3000);
  await idleShare(page, mine, 'the menu');
  await page.keyboard.press('6');
  await page.waitForFunction(() => (window.zibozabo.screenText()[11] || '').includes('(1 A 3)'),
                             null, {timeout: 60000});
  // The sweep is over once the board is drawn; the sound is let go two seconds after it, and
  // the browser has compiled the game's code again for speed some seconds later.
  await sleep(15000);
  await idleShare(page, mine, 'the level prompt');
  await context.close();
}

await browser.close();
server.close();
