// The machine's WebKitGTK for the page's tests (Safari's engine, as on a school's iPad): its
// MiniBrowser driven by WebKitWebDriver's plain WebDriver, on an X server of its own (Xvfb),
// with the few actions of Browser.mjs. Each context is a session of its own, in a browser of its
// own: WebDriver's automation sessions keep nothing, so each starts with no storage, cache or
// service worker.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

import { firstTarget, ScriptedPage, selectorTarget } from './ScriptedPage.mjs';

// MINIBROWSER names it; else libwebkit2gtk's own, wherever the architecture put it.
export function miniBrowserPath() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  for (const lib of ['/usr/lib', ...fs.readdirSync('/usr/lib').map((dir) => `/usr/lib/${dir}`)]) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0']) {
      const file = `${lib}/${version}/MiniBrowser`;
      if (fs.existsSync(file)) return file;
    }
  }
  return null;
}

// The X servers and drivers running: a test that stops short leaves none behind.
const children = new Set();
process.on('exit', () => children.forEach((child) => child.kill()));

// A child's output kept, to say why it stopped.
function spawnNoting(command, args, options) {
  const child = spawn(command, args, options);
  children.add(child);
  child.on('exit', () => children.delete(child));
  child.said = '';
  for (const stream of [child.stdout, child.stderr]) {
    stream?.on('data', (data) => { child.said = (child.said + data.toString('utf8')).slice(-4000); });
  }
  // Stopped, or never started (not installed).
  child.exited = new Promise((resolve) => {
    child.on('exit', resolve);
    child.on('error', (error) => {
      child.said += error.message;
      child.failed = true;
      resolve();
    });
  });
  child.failed = false;
  return child;
}

async function startXvfb() {
  const xvfb = spawnNoting('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                           {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    xvfb.stdio[3].once('data', (data) => resolve(':' + data.toString().trim()));
    xvfb.exited.then(() => reject(new Error(`Xvfb stopped: ${xvfb.said}`)));
  });
  return {xvfb, display};
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

const kElement = 'element-6066-11e4-a52e-4f735466cecf';
// A bound on a script the page runs (the tests' waits are their own).
const kScriptMillis = 120000;
// Bounds on a browser that does not come and a driver that does not end: far past what they
// take on any machine that runs the tests, so that only a hung one reaches them.
const kSessionStartMillis = 90000;
const kDriverStopMillis = 5000;

// One WebKitWebDriver and its session.
class Session {
  // On a machine of two busy cores a MiniBrowser was once seen never to come up, its driver
  // waiting for it for good: a session that has not started in a long while (a second takes
  // one here) is given up, its driver killed, and another started.
  static async start(display) {
    const binary = miniBrowserPath();
    if (binary === null) throw new Error('no MiniBrowser: install webkit2gtk-driver');
    for (let attempt = 1; ; ++attempt) {
      const session = await Session.listening(display);
      try {
        const {sessionId} = await session.call('POST', '/session', {capabilities: {alwaysMatch: {
          'webkitgtk:browserOptions': {binary, args: ['--automation']},
          timeouts: {script: kScriptMillis},
        }}}, AbortSignal.timeout(kSessionStartMillis));
        session.path = `/session/${sessionId}`;
        return session;
      } catch (error) {
        await session.stop();
        if (attempt === 3) throw error;
      }
    }
  }

  // A driver ready on a port of its own: a port found free may be taken before the driver has
  // it, and then the driver stops and another port is tried.
  static async listening(display) {
    for (let attempt = 1; ; ++attempt) {
      const port = await freePort();
      const driver = spawnNoting('WebKitWebDriver', [`--port=${port}`],
                                 {stdio: ['ignore', 'pipe', 'pipe'], env: {...process.env, DISPLAY: display}});
      const session = new Session(driver, `http://127.0.0.1:${port}`);
      while (driver.exitCode === null && !driver.failed) {
        try {
          if ((await session.call('GET', '/status')).ready) return session;
        } catch {
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      }
      if (driver.failed || attempt === 3) throw new Error(`WebKitWebDriver stopped: ${driver.said}`);
    }
  }

  constructor(driver, address) {
    this.driver = driver;
    this.address = address;
    this.path = '';
  }

  // A command's value; WebDriver's error as an Error.
  async call(method, name, body = undefined, signal = undefined) {
    const response = await fetch(this.address + name, {
      method, headers: {'Content-Type': 'application/json; charset=utf-8'},
      body: body === undefined ? undefined : JSON.stringify(body), signal,
    });
    const {value} = await response.json();
    if (!response.ok) throw new Error(`${method} ${name}: ${value?.error}: ${value?.message}`);
    return value;
  }

  command(method, name, body) {
    return this.call(method, this.path + name, body);
  }

  async close() {
    await this.command('DELETE', '').catch(() => {});
    await this.stop();
  }

  // The driver ended, killed outright where it does not end when asked (it may be waiting on
  // a browser that never came).
  async stop() {
    this.driver.kill();
    const killer = setTimeout(() => this.driver.kill('SIGKILL'), kDriverStopMillis);
    await this.driver.exited;
    clearTimeout(killer);
  }
}

export async function launchWebKit() {
  const {xvfb, display} = await startXvfb();
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-files-'));
  const sessions = new Set();
  return {
    engine: 'webkit',
    async newContext({viewport = {width: 1280, height: 800}} = {}) {
      const session = await Session.start(display);
      sessions.add(session);
      return {
        async newPage() {
          const page = new WebKitPage(session, viewport, files);
          await page.fitViewport();
          return page;
        },
        async close() {
          sessions.delete(session);
          await session.close();
        },
      };
    },
    async close() {
      await Promise.all([...sessions].map((session) => session.close()));
      xvfb.kill();
      await xvfb.exited;
      fs.rmSync(files, {recursive: true, force: true});
    },
  };
}

// Playwright's key names as WebDriver's key values.
const kKeys = {
  Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C', Pause: '\uE00B',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', Space: ' ', Delete: '\uE017',
  Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F', ArrowLeft: '\uE012',
  ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
for (let n = 1; n <= 12; ++n) kKeys[`F${n}`] = String.fromCharCode(0xE031 + n - 1);

function keyValue(key) {
  if (key in kKeys) return kKeys[key];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver key for ${key}`);
}

// What the page did that no plain WebDriver command tells, gathered by the page itself once it
// has loaded: its uncaught errors, console.error's lines and the files it fetched (the resource
// timing's names). What happens before the page's own scripts have run is not seen.
function gatherSeen() {
  if (!window.zzSeen) {
    const seen = {errors: [], complaints: [], resources: 0, document: Math.random()};
    window.zzSeen = seen;
    addEventListener('error', (event) => seen.errors.push(event.message));
    addEventListener('unhandledrejection', (event) => seen.errors.push(String(event.reason?.message ?? event.reason)));
    const complain = console.error;
    console.error = (...words) => {
      seen.complaints.push(words.join(' '));
      complain.apply(console, words);
    };
  }
  const seen = window.zzSeen;
  const resources = performance.getEntriesByType('resource').slice(seen.resources).map((entry) => entry.name);
  seen.resources += resources.length;
  const said = {errors: seen.errors.splice(0), complaints: seen.complaints.splice(0), resources,
                document: seen.document, address: location.href};
  return said;
}

class WebKitPage extends ScriptedPage {
  constructor(session, viewport, files) {
    super(viewport);
    this.session = session;
    this.files = files;
    this.listeners = {pageerror: [], console: [], request: []};
    this.document = null;
    this.keyboard = {press: (keys) => this.press(keys)};
  }

  // The window grown by what its frame takes, so that the page gets the viewport asked for. The
  // page learns of a new size a little after the window has it: its size is read once it holds.
  async fitViewport() {
    const {width, height} = this.viewport;
    const deadline = Date.now() + kScriptMillis;
    let size = {width, height};
    for (;;) {
      await this.session.command('POST', '/window/rect', size);
      let inner = null;
      for (let last = []; ; last = inner) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        inner = await this.run('return [innerWidth, innerHeight];', []);
        if (inner[0] === last[0] && inner[1] === last[1]) break;
      }
      if (inner[0] === width && inner[1] === height) return;
      const next = {width: size.width + width - inner[0], height: size.height + height - inner[1]};
      // MiniBrowser's window is no narrower than its toolbar: a window asked smaller stays larger.
      if (Date.now() > deadline || next.width < 1 || next.height < 1) {
        throw new Error(`WebKit gives no ${width}x${height} viewport: ${inner}`);
      }
      size = next;
    }
  }

  on(event, listener) {
    this.listeners[event].push(listener);
  }

  run(script, args) {
    return this.session.command('POST', '/execute/sync', {script, args});
  }

  // The page's news, to the listeners: a new document's own address first, as its request.
  async gather() {
    if (Object.values(this.listeners).every((list) => list.length === 0)) return;
    let said;
    try {
      said = await this.run(`return (${gatherSeen})();`, []);
    } catch {
      return;  // between two documents: the next call asks again
    }
    const tell = (event, value) => this.listeners[event].forEach((listener) => listener(value));
    if (said.document !== this.document) {
      this.document = said.document;
      tell('request', {url: () => said.address});
    }
    said.resources.forEach((name) => tell('request', {url: () => name}));
    said.errors.forEach((message) => tell('pageerror', {message}));
    said.complaints.forEach((text) => tell('console', {type: () => 'error', text: () => text}));
  }

  async evaluate(fn, arg) {
    const script = typeof fn === 'function' ? `return (${fn})(arguments[0]);` : `return (${fn});`;
    const value = await this.run(script, [arg ?? null]);
    await this.gather();
    return value;
  }

  async goto(address) {
    await this.session.command('POST', '/url', {url: address});
    await this.gather();
  }

  async reload() {
    await this.session.command('POST', '/refresh', {});
    await this.gather();
  }

  async url() {
    return this.session.command('GET', '/url');
  }

  async press(keys) {
    const chord = (keys.length > 1 ? keys.split('+') : [keys]).map(keyValue);
    const actions = [
      ...chord.map((value) => ({type: 'keyDown', value})),
      ...chord.reverse().map((value) => ({type: 'keyUp', value})),
    ];
    await this.session.command('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
    await this.gather();
  }

  // The element's WebDriver reference, found as the page's own questions find it.
  async find(selector) {
    const found = await this.run(`return (${firstTarget})(arguments[0]);`, [selectorTarget(selector)]);
    if (found === null) throw new Error(`${selector}: no such element`);
    return found[kElement];
  }

  // The viewport's screenshot, cut to the element's box by the page: WebKitWebDriver's own
  // element screenshot stops at the viewport's height less the element's top, as if that offset
  // counted twice, and gives the rest black.
  async elementScreenshot(selector) {
    const {box} = await this.element(selector);
    const viewport = await this.session.command('GET', '/screenshot');
    const png = await this.evaluate(async ([viewport, box]) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + viewport;
      await image.decode();
      const scale = image.width / innerWidth;
      const cut = document.createElement('canvas');
      cut.width = Math.round(box.width * scale);
      cut.height = Math.round(box.height * scale);
      cut.getContext('2d').drawImage(image, box.x * scale, box.y * scale, cut.width, cut.height, 0, 0,
                                     cut.width, cut.height);
      return cut.toDataURL('image/png').slice('data:image/png;base64,'.length);
    }, [viewport, box]);
    return Buffer.from(png, 'base64');
  }

  async click(selector) {
    await this.waitForSelector(selector);
    await this.session.command('POST', `/element/${await this.find(selector)}/click`, {});
    await this.gather();
  }

  // The file as a user picks it: by its name, from a folder.
  async setInputFiles(selector, {name, buffer}) {
    const file = path.join(fs.mkdtempSync(path.join(this.files, 'file-')), name);
    fs.writeFileSync(file, buffer);
    await this.waitForElement(selector, (element) => element !== null);
    await this.session.command('POST', `/element/${await this.find(selector)}/value`, {text: file});
    await this.gather();
  }
}
