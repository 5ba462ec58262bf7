// The machine's Firefox ESR for the page's tests, driven by puppeteer-core over WebDriver BiDi
// (no geckodriver, no browser downloaded), with the few actions of Browser.mjs. Each context is
// a user context of its own: its own storage, cache and service worker.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { firstTarget, ScriptedPage, selectorTarget } from './ScriptedPage.mjs';

// FIREFOX names it; else the first of these on PATH.
export function firefoxPath() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['firefox-esr', 'firefox']) {
      const file = `${dir}/${name}`;
      if (dir && fs.existsSync(file)) return file;
    }
  }
  return null;
}

const kPrefs = {
  // A machine with no sound device (a test runner) leaves an AudioContext suspended for ever:
  // a device that plays into nothing, as a family's speakers would.
  'media.cubeb.force_mock_context': true,
  // What a user's click allows, a test's click allows: the clipboard read back without a prompt.
  'dom.events.testing.asyncClipboard': true,
  // Nothing outside the machine.
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 9,
  'network.proxy.no_proxies_on': '127.0.0.1',
  'network.proxy.allow_hijacking_localhost': false,
};

export async function launchFirefox() {
  const executablePath = firefoxPath();
  if (executablePath === null) throw new Error('no Firefox: install firefox-esr');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: true, extraPrefsFirefox: kPrefs,
  });
  // The files a test picks, kept while the browser may still read them.
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-files-'));
  return {
    engine: 'firefox',
    async newContext({viewport = {width: 1280, height: 800}} = {}) {
      const context = await browser.createBrowserContext();
      // The context's scripts before each page's own, in its pages to come and those open.
      const scripts = [];
      const pages = [];
      return {
        async addInitScript(fn) {
          scripts.push(fn);
          for (const page of pages) await page.addInitScript(fn);
        },
        async newPage() {
          const page = new FirefoxPage(await context.newPage(), viewport, files);
          await page.page.setViewport(viewport);
          for (const fn of scripts) await page.addInitScript(fn);
          pages.push(page);
          return page;
        },
        close: () => context.close(),
      };
    },
    async close() {
      await browser.close();
      fs.rmSync(files, {recursive: true, force: true});
    },
  };
}

// Playwright's key names, with '+' joining the held modifiers: puppeteer's are the same.
function keyChord(keys) {
  return keys.length > 1 ? keys.split('+') : [keys];
}

class FirefoxPage extends ScriptedPage {
  constructor(page, viewport, files) {
    super(viewport);
    this.page = page;
    this.files = files;
    this.keyboard = {
      press: async (keys) => {
        const chord = keyChord(keys);
        for (const key of chord.slice(0, -1)) await page.keyboard.down(key);
        await page.keyboard.press(chord.at(-1));
        for (const key of chord.slice(0, -1).reverse()) await page.keyboard.up(key);
      },
    };
  }

  evaluate(fn, arg) {
    return arg === undefined ? this.page.evaluate(fn) : this.page.evaluate(fn, arg);
  }

  on(event, listener) {
    this.page.on(event, listener);
  }

  // A preload script of WebDriver BiDi: run in each new document before the page's own.
  async addInitScript(fn) {
    await this.page.evaluateOnNewDocument(fn);
  }

  async goto(address) {
    await this.page.goto(address);
  }

  async reload() {
    await this.page.reload();
  }

  url() {
    return this.page.url();
  }

  async click(selector) {
    await this.waitForSelector(selector);
    const element = (await this.page.evaluateHandle(firstTarget, selectorTarget(selector))).asElement();
    await element.click();
    await element.dispose();
  }

  async elementScreenshot(selector) {
    const element = (await this.page.evaluateHandle(firstTarget, selectorTarget(selector))).asElement();
    const png = await element.screenshot({type: 'png'});
    await element.dispose();
    return Buffer.from(png);
  }

  // The file as a user picks it: by its name, from a folder.
  async setInputFiles(selector, {name, buffer}) {
    const file = path.join(fs.mkdtempSync(path.join(this.files, 'file-')), name);
    fs.writeFileSync(file, buffer);
    const input = await this.page.waitForSelector(selector);
    await input.uploadFile(file);
    await input.dispose();
  }
}
