// What a test asks of a page's elements, answered by a script in the page, for the engines whose
// driver has no such questions of its own: a subclass gives evaluate(), the input actions and
// elementScreenshot().
// The answers are playwright's: visible is a box of some size and not `visibility: hidden`. A
// selector may end in playwright's `:text-is("...")`: of what the CSS before it matches, the
// element whose whole text, trimmed, is that.

const kPollMillis = 50;

// The CSS part of a selector and the text its element must have, or null.
export function selectorTarget(selector) {
  const match = /^(.*):text-is\("((?:[^"\\]|\\.)*)"\)$/.exec(selector);
  return match === null ? {css: selector, text: null} : {css: match[1], text: JSON.parse(`"${match[2]}"`)};
}

// In the page: the first element the target names, or null.
export function firstTarget({css, text}) {
  return [...document.querySelectorAll(css)].find((e) => text === null || e.textContent.trim() === text) ?? null;
}

export class ScriptedPage {
  constructor(viewport) {
    this.viewport = viewport;
  }

  viewportSize() {
    return {...this.viewport};
  }

  // Until `fn(arg)` is truthy in the page; its value. A page that navigates meanwhile is asked
  // again once it has loaded.
  async waitForFunction(fn, arg = undefined, {timeout = 30000, polling = kPollMillis} = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(fn, arg);
      } catch (error) {
        if (!/navigat|context|discarded|destroyed|unload/i.test(error.message)) throw error;
      }
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`waitForFunction: ${timeout} ms passed: ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, typeof polling === 'number' ? polling : kPollMillis));
    }
  }

  // The element's facts the tests ask for, null where no element matches.
  element(selector) {
    return this.evaluate(({css, text}) => {
      const element = [...document.querySelectorAll(css)].find((e) => text === null || e.textContent.trim() === text);
      if (element === undefined) return null;
      const r = element.getBoundingClientRect();
      return {
        box: {x: r.x, y: r.y, width: r.width, height: r.height},
        visible: r.width > 0 && r.height > 0 && getComputedStyle(element).visibility !== 'hidden',
        text: element.textContent,
        innerText: element.innerText,
        value: element.value,
      };
    }, selectorTarget(selector));
  }

  async waitForElement(selector, wanted, timeout = 30000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const element = await this.element(selector);
      if (wanted(element)) return element;
      if (Date.now() > deadline) throw new Error(`${selector}: not as awaited after ${timeout} ms`);
      await new Promise((resolve) => setTimeout(resolve, kPollMillis));
    }
  }

  async isVisible(selector) {
    return (await this.element(selector))?.visible === true;
  }

  async inputValue(selector) {
    return (await this.waitForElement(selector, (element) => element !== null)).value;
  }

  async textContent(selector) {
    return (await this.waitForElement(selector, (element) => element !== null)).text;
  }

  async getAttribute(selector, name) {
    await this.waitForElement(selector, (element) => element !== null);
    return this.evaluate(([selector, name]) => document.querySelector(selector)?.getAttribute(name) ?? null,
                         [selector, name]);
  }

  waitForSelector(selector, {timeout = 30000} = {}) {
    return this.waitForElement(selector, (element) => element?.visible === true, timeout);
  }

  locator(selector) {
    const page = this;
    return {
      boundingBox: async () => (await page.element(selector))?.box ?? null,
      isVisible: () => page.isVisible(selector),
      isHidden: async () => !(await page.isVisible(selector)),
      innerText: async () => (await page.waitForElement(selector, (element) => element !== null)).innerText,
      getAttribute: (name) => page.getAttribute(selector, name),
      allTextContents: () => page.evaluate(
        (selector) => [...document.querySelectorAll(selector)].map((element) => element.textContent), selector),
      // The element's pixels on the screen, as a PNG (the subclass takes them).
      screenshot: async () => {
        await page.waitForSelector(selector);
        return page.elementScreenshot(selector);
      },
      count: () => page.evaluate((selector) => document.querySelectorAll(selector).length, selector),
      waitFor: ({state = 'visible', timeout = 30000} = {}) =>
        page.waitForElement(selector, (element) => (element?.visible === true) === (state === 'visible'),
                            timeout),
    };
  }
}
