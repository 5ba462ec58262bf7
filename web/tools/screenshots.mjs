// The pictures of the page in the README: a game under way, on a wide screen, a phone and a
// tablet (in and out of the name entry), served and as the single file opened from a file://
// address; the share box of a teacher's list; the editor on a tablet and a laptop; and the
// folder's page opened from its file, which says what to do.
//   node screenshots.mjs <page folder> <out folder>
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './Chromium.mjs';
import { serveFolder } from './StaticServer.mjs';

const [folder, out] = process.argv.slice(2);
const server = await serveFolder(folder);
const browser = await launchChromium();
const served = `http://127.0.0.1:${server.address().port}/`;
const singleFile = pathToFileURL(path.resolve(folder, 'zibozabo.html')).href;
const wide = {viewport: {width: 1280, height: 800}};
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const shots = [
  ['web-wide.png', wide, served],
  ['web-phone.png', phone, served],
  ['web-phone-landscape.png', {viewport: {width: 844, height: 390}, deviceScaleFactor: 2, hasTouch: true, isMobile: true}, served],
  ['web-file-wide.png', wide, singleFile],
  ['web-file-phone.png', phone, singleFile],
];
for (const [name, options, address] of shots) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null);
  await page.keyboard.press('6');
  await page.waitForFunction(() => (window.zibozabo.screenText()[11] || '').includes('(1 A 3)'));
  await page.keyboard.press('2');
  await page.waitForFunction(() => (window.zibozabo.screenText()[14] || '').includes('POUR 3 Pt.'));
  await page.keyboard.press('b');
  await page.waitForFunction(() => window.zibozabo.screenText()[13][2] === 'B');
  // The prompt blinks: taken in its shown phase, when its first letter's cell is not plain.
  await page.waitForFunction(() => {
    const text = window.zibozabo.screenText();
    const attributes = window.zibozabo.screenAttributes();
    for (let row = 0; row < 25; ++row) {
      for (let column = 0; column < 40; ++column) {
        if (!/[a-h]/.test(attributes[row][2 * column + 1]) || text[row][column] === ' ') continue;
        const cell = document.getElementById('screen').getContext('2d')
                         .getImageData(column * 8, row * 8, 8, 8).data;
        return cell.some((value, i) => value !== cell[i % 4]);
      }
    }
    return true;
  });
  await page.screenshot({path: path.join(out, name)});
  await context.close();
}
// A tablet's keyboard outside and inside the name entry (a word given up: its 0 is the day's
// best), and the share box of a teacher's list.
{
  const tablet = {viewport: {width: 1024, height: 768}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
  const context = await browser.newContext(tablet);
  const page = await context.newPage();
  await page.goto(served);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null);
  const rowHas = (number, text) => page.waitForFunction(
      ([number, text]) => (window.zibozabo.screenText()[number - 1] || '').includes(text), [number, text]);
  await page.keyboard.press('6');
  await rowHas(12, '(1 A 3)');
  await page.screenshot({path: path.join(out, 'web-tablet.png')});
  await page.keyboard.press('1');
  await page.keyboard.press('F2');
  await rowHas(11, 'VEUILLEZ ENTRER VOTRE NOM, SVP');
  await page.waitForSelector('#pad button[data-key="Backspace"]', {state: 'visible'});
  await page.screenshot({path: path.join(out, 'web-tablet-name.png')});
  await context.close();
}
{
  const context = await browser.newContext(wide);
  const page = await context.newPage();
  await page.goto(served);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null);
  await page.setInputFiles('#word-file', {
    name: 'fruits.txt', mimeType: 'text/plain',
    buffer: Buffer.from('; classe de Mme Martin\n# les fruits\npomme\npoire\ncerise\nfraise\n')});
  await page.waitForFunction(() => window.zibozabo.screenText().some((row) => row.includes('les fruits')));
  await page.click('#share');
  await page.waitForSelector('#share-box[open]');
  await page.screenshot({path: path.join(out, 'web-share.png')});
  await context.close();
}
// The editor on a tablet and a laptop: a teacher's list pasted from a document, its faults by
// line beside it, each mechanical one with its button.
for (const [name, options] of [
  ['web-editor-tablet.png', {viewport: {width: 768, height: 1024}, deviceScaleFactor: 2, hasTouch: true, isMobile: true}],
  ['web-editor-laptop.png', wide],
]) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(served);
  await page.waitForFunction(() => window.zibozabo && window.zibozabo.menuAtMillis !== null);
  await page.click('#write');
  await page.waitForSelector('#editor-box[open]');
  await page.fill('#editor-text', '; CE1, semaine 3\n# les fruits\n1. pomme\n2. poire\ncerise, fraise\n' +
                  '\n# les oiseaux\nmerle\nchat-huant\nmésange\nMerle\n');
  await page.waitForSelector('#editor-check[aria-busy=false]');
  await page.screenshot({path: path.join(out, name)});
  await context.close();
}
{
  const context = await browser.newContext(wide);
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.resolve(folder, 'index.html')).href);
  await page.locator('#advice').waitFor({state: 'visible'});
  await page.screenshot({path: path.join(out, 'web-folder-file.png')});
  await context.close();
}
await browser.close();
server.close();
