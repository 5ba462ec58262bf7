// What every page test file starts with: the page's folder served on loopback and one browser
// of the engine under test (ZZ_BROWSER, see web/tools/Browser.mjs) for its tests, both gone
// after them.
import { after, before } from 'node:test';

import { engineName, lacks, launchBrowser } from '../../../web/tools/Browser.mjs';
import { serveFolder } from '../../../web/tools/StaticServer.mjs';

export { engineName, lacks, launchBrowser };

// Only a bound on a wait for something that must come: the menu's sweeps alone take seconds.
export const kPatience = 60000;

// The served page's address and the browser, set once the tests start.
export function servePage(pageFolder) {
  const page = {address: '', browser: null, server: null};
  before(async () => {
    page.server = await serveFolder(pageFolder);
    page.address = `http://127.0.0.1:${page.server.address().port}/`;
    page.browser = await launchBrowser();
  });
  after(async () => {
    await page.browser?.close();
    page.server?.close();
  });
  return page;
}

// The served game in a page of its own (a new context: its own storage and worker), once its
// menu is up: `options` for the context (a laptop's screen unless told), `hash` after the
// address, `initScript` run before the page's own scripts. The page's uncaught errors are
// gathered in `errors`.
export async function openGame(served, {hash = '', initScript = null,
                                        options = {viewport: {width: 1280, height: 800}}} = {}) {
  const context = await served.browser.newContext(options);
  if (initScript !== null) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(served.address + hash);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null, null,
                             {timeout: kPatience});
  return {context, page, errors};
}

// The canvas's own 320x200 pixels, before the page scales them.
export async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) {
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(text);
  });
  return Buffer.from(data, 'base64');
}
