// The page's PNG icons (a home screen wants them: iOS takes no SVG), drawn from web/icon.svg.
//   node icons.mjs <web folder>
import fs from 'node:fs';
import path from 'node:path';

import { launchChromium } from './Chromium.mjs';

const folder = process.argv[2];
const svg = fs.readFileSync(path.join(folder, 'icon.svg'), 'utf8');
const browser = await launchChromium();
for (const size of [192, 512]) {
  const page = await browser.newPage({viewport: {width: size, height: size}});
  await page.setContent(`<body style="margin:0">${svg.replace('<svg ', `<svg width="${size}" height="${size}" `)}</body>`);
  await page.screenshot({path: path.join(folder, `icon-${size}.png`)});
  await page.close();
}
await browser.close();
