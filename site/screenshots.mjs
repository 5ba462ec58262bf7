// The site's pictures in the README's folder: its first screen on a laptop and on a phone, served
// as a static host serves it.
//   node screenshots.mjs <site folder> <out folder>
import path from 'node:path';

import { launchChromium } from '../web/tools/Chromium.mjs';
import { serveFolder } from '../web/tools/StaticServer.mjs';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: node screenshots.mjs <site folder> <out folder>');
  process.exit(2);
}
const server = await serveFolder(folder);
const browser = await launchChromium();
const shots = [
  ['site-laptop.png', {viewport: {width: 1366, height: 768}}],
  ['site-phone.png', {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true}],
];
for (const [name, options] of shots) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.evaluate(() => Promise.all([...document.images].map((image) => image.decode())));
  await page.screenshot({path: path.join(out, name)});
  await context.close();
  console.log(path.join(out, name));
}
await browser.close();
server.close();
