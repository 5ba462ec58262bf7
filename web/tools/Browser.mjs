// The page's tests' browser, on the engine they are told (ZZ_BROWSER: chromium unless said):
// the machine's Chromium through playwright-core, Firefox ESR through puppeteer-core's
// WebDriver BiDi, WebKitGTK through WebKitWebDriver. Every engine's browser gives the same few
// actions, named as playwright names them (on Chromium it is playwright's own browser):
//   browser.newContext({viewport}) -> context; context.newPage() -> page; context.addInitScript(fn)
//   (not on WebKit: `lacks`); close()
//   page.goto(address), reload(), url(), evaluate(fn, arg), waitForFunction(fn, arg, {timeout}),
//   keyboard.press('Enter' | 'F2' | 'Control+Pause' | 'é' ...), click(selector),
//   setInputFiles(selector, {name, buffer}), inputValue, isVisible, textContent, getAttribute,
//   waitForSelector(selector), locator(selector).{boundingBox, isVisible, isHidden, innerText,
//   getAttribute, allTextContents, screenshot, count, waitFor}, viewportSize(),
//   on('pageerror' | 'console' | 'request', listener); a selector may end in :text-is("...")
import { launchChromium } from './Chromium.mjs';
import { launchFirefox } from './FirefoxBrowser.mjs';
import { launchWebKit } from './WebKitBrowser.mjs';

export const kEngines = ['chromium', 'firefox', 'webkit'];

export function engineName() {
  const name = process.env.ZZ_BROWSER || 'chromium';
  if (!kEngines.includes(name)) throw new Error(`ZZ_BROWSER=${name}: not one of ${kEngines.join(', ')}`);
  return name;
}

// What an engine's driver cannot do, and why: the one list a test asks (`lacks`) before it needs
// one of these, and is skipped there with the reason, or leaves that one check out.
const kFeatures = ['touchScreen', 'scriptBeforePage', 'httpCache', 'clipboardRead', 'phoneViewport'];
const kLacking = {
  chromium: {},
  firefox: {
    touchScreen: 'Firefox\'s WebDriver BiDi emulates no touch screen',
  },
  webkit: {
    touchScreen: 'WebKitWebDriver emulates no touch screen',
    scriptBeforePage: 'plain WebDriver runs no script before the page\'s own',
    httpCache: 'WebKitWebDriver\'s sessions keep no HTTP cache: a fetch asked to take the cached copy crosses the network again',
    clipboardRead: 'WebKit lets a page read the clipboard only after a user\'s own paste',
    phoneViewport: 'MiniBrowser\'s window is no narrower than its toolbar (447 px): no phone\'s 390 px viewport',
  },
};

// Why the engine under test cannot do `feature`, or false where it can.
export function lacks(feature) {
  if (!kFeatures.includes(feature)) throw new Error(`no such feature of a driver: ${feature}`);
  return kLacking[engineName()][feature] || false;
}

export function launchBrowser(engine = engineName()) {
  if (engine === 'firefox') return launchFirefox();
  if (engine === 'webkit') return launchWebKit();
  return launchChromiumForTests();
}

// Playwright's own browser, whose pages' keyboards also type what its US layout lacks (é, à, ç),
// as a layout with a key of its own for it sends it (a Canadian or Swiss one, a compose key).
async function launchChromiumForTests() {
  const browser = await launchChromium();
  const newContext = browser.newContext.bind(browser);
  browser.engine = 'chromium';
  browser.newContext = async (options) => {
    const context = await newContext(options);
    context.on('page', typeEveryCharacter);
    return context;
  };
  return browser;
}

function typeEveryCharacter(page) {
  const press = page.keyboard.press.bind(page.keyboard);
  page.keyboard.press = async (key, options) => {
    if (key.length !== 1 || key.charCodeAt(0) < 0x80) return press(key, options);
    const session = await page.context().newCDPSession(page);
    await session.send('Input.dispatchKeyEvent', {type: 'keyDown', key, text: key});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key});
    await session.detach();
  };
}
