// The page in a tab the player has left for another: Chromium then throttles the page's own
// timers to one a second, and the game must keep its pace all the same and take no more keys
// than its keyboard holds; what nobody sees blinks no more.
//   node background.mjs <page folder>
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { CdpPipe } from '../../../web/tools/CdpPipe.mjs';
import { serveFolder } from '../../../web/tools/StaticServer.mjs';

const [pageFolder] = process.argv.slice(2);
// Only a bound on a wait for something that must come.
const kPatience = 60000;
// The sweep after choice 9: a tone of 16/32 tick for each 5 Hz from 410 to 1250 Hz.
const kSweepTones = 169;
const kSweepMillis = kSweepTones * (16 * 2048 * 1000) / 1193180;
const kBlinkPhaseMillis = (16 * 1000) / 70;

let server;
let chromium;

before(async () => {
  server = await serveFolder(pageFolder);
  chromium = CdpPipe.launch();
});

after(async () => {
  await chromium?.close();
  server?.close();
});

async function waitFor(session, expression) {
  const deadline = Date.now() + kPatience;
  while (!(await chromium.evaluate(session, expression))) {
    assert.ok(Date.now() < deadline, `still not ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const typeKey = (session, key) => chromium.evaluate(
  session, `window.dispatchEvent(new KeyboardEvent('keydown', {key: '${key}', cancelable: true}))`);

test('in a background tab the sweep keeps its time and the keyboard takes 15 keys', async () => {
  const {targetInfos} = await chromium.send('Target.getTargets');
  const {targetId} = targetInfos.find((target) => target.type === 'page');
  const {sessionId: game} = await chromium.send('Target.attachToTarget', {targetId, flatten: true});
  await chromium.send('Page.navigate', {url: `http://127.0.0.1:${server.address().port}/`}, game);
  await waitFor(game, 'window.zibozabo && window.zibozabo.menuAtMillis !== null');

  // Another tab in front, in the same window: the game's tab is hidden, its timers throttled.
  await chromium.send('Target.createTarget', {url: 'about:blank', newWindow: false});
  await waitFor(game, 'document.hidden');
  const throttledMillis = await chromium.evaluate(game, `(async () => {
    const start = performance.now();
    for (let i = 0; i < 2; ++i) await new Promise((resolve) => setTimeout(resolve, 10));
    return performance.now() - start;
  })()`);
  assert.ok(throttledMillis >= 900, `the page's timers are not throttled: ${throttledMillis} ms`);

  const before = await chromium.evaluate(game, `({tones: zibozabo.tonesStarted(),
    clockMillis: zibozabo.clockMillis(), keys: zibozabo.keysKept()})`);
  await typeKey(game, '9');
  // Keys the menu and the rules ignore, typed while the sweep plays.
  for (let i = 0; i < 20; ++i) await typeKey(game, 'x');
  const typed = await chromium.evaluate(game, 'zibozabo.tonesStarted()');
  assert.ok(typed - before.tones < kSweepTones, 'the keys came after the sweep had ended');

  await waitFor(game, `!zibozabo.screenText()[4].includes('Z I B O')`);
  const sweep = await chromium.evaluate(game, `({tones: zibozabo.tonesStarted(),
    endMillis: zibozabo.lastToneEndMillis(), keys: zibozabo.keysKept(), hidden: document.hidden})`);
  assert.ok(sweep.hidden, 'the tab stayed in the background');
  assert.equal(sweep.tones - before.tones, kSweepTones);
  // Joined end to start, the tones last kSweepMillis; a tone the host wakes for late starts
  // anew, later. At one wake a second the sweep would take minutes: twice its length is on time.
  const tookMillis = sweep.endMillis - before.clockMillis;
  assert.ok(tookMillis >= kSweepMillis && tookMillis <= 2 * kSweepMillis,
            `the sweep took ${tookMillis} ms of the game's clock, not about ${kSweepMillis}`);
  assert.equal(sweep.keys - before.keys, 1 + 15, 'the choice and the 15 keys the keyboard holds');
});

test('a hidden tab wakes the game for no blink, and blinks again once shown', async () => {
  const {targetInfos} = await chromium.send('Target.getTargets');
  const {targetId} = targetInfos.find((target) => target.type === 'page');
  const {sessionId: game} = await chromium.send('Target.attachToTarget', {targetId, flatten: true});
  await chromium.send('Page.navigate', {url: `http://127.0.0.1:${server.address().port}/`}, game);
  await waitFor(game, 'window.zibozabo && window.zibozabo.menuAtMillis !== null');
  await chromium.send('Target.activateTarget', {targetId});
  await waitFor(game, '!document.hidden');
  await typeKey(game, '6');
  await waitFor(game, `zibozabo.waitingForKey && zibozabo.screenText()[11].includes('(1 A 3)')`);
  // The blink's frames, counted from here.
  await chromium.evaluate(game, `(() => {
    window.blits = 0;
    const blit = Module.zzBlit;
    Module.zzBlit = (...area) => { window.blits += 1; blit(...area); };
  })()`);
  await waitFor(game, 'window.blits >= 2');

  const {targetId: other} = await chromium.send('Target.createTarget', {url: 'about:blank'});
  await waitFor(game, 'document.hidden');
  // The sleep under way keeps its time, to the next phase; none after it.
  const hiddenMillis = await chromium.evaluate(game, 'zibozabo.clockMillis()');
  await waitFor(game, `zibozabo.clockMillis() >= ${hiddenMillis + 1.5 * kBlinkPhaseMillis}`);
  const hiddenAt = await chromium.evaluate(game, '[zibozabo.clockMillis(), window.blits]');
  await waitFor(game, `zibozabo.clockMillis() >= ${hiddenAt[0] + 4 * kBlinkPhaseMillis}`);
  assert.equal(await chromium.evaluate(game, 'window.blits'), hiddenAt[1], 'frames while hidden');

  await chromium.send('Target.closeTarget', {targetId: other});
  await chromium.send('Target.activateTarget', {targetId});
  await waitFor(game, '!document.hidden');
  await waitFor(game, `window.blits >= ${hiddenAt[1] + 2}`);
});
