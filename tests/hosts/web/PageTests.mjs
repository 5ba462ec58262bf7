// What every page test file starts with: the page's folder served on loopback and one
// headless Chromium for its tests, both gone after them.
import { after, before } from 'node:test';

import { launchChromium } from '../../../web/tools/Chromium.mjs';
import { serveFolder } from '../../../web/tools/StaticServer.mjs';

// Only a bound on a wait for something that must come: the menu's sweeps alone take seconds.
export const kPatience = 60000;

// The served page's address and the browser, set once the tests start.
export function servePage(pageFolder) {
  const page = {address: '', browser: null, server: null};
  before(async () => {
    page.server = await serveFolder(pageFolder);
    page.address = `http://127.0.0.1:${page.server.address().port}/`;
    page.browser = await launchChromium();
  });
  after(async () => {
    await page.browser?.close();
    page.server?.close();
  });
  return page;
}
