// The machine's Chromium driven over its DevTools pipe, with nothing between: playwright keeps
// every page it drives focused and visible (its focus emulation), and starts Chromium with the
// background timers unthrottled, so a tab in the background can only be had this way.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { chromiumPath } from './Chromium.mjs';

export class CdpPipe {
  static launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-dev-shm-usage',
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank',
    ];
    // Chromium's sandbox refuses to start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(chromiumPath(), args, {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
    return new CdpPipe(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 0;
    this.waiting = new Map();
    let buffer = '';
    // Messages end with a NUL byte.
    child.stdio[4].on('data', (data) => {
      buffer += data.toString('utf8');
      for (let end = buffer.indexOf('\0'); end >= 0; end = buffer.indexOf('\0')) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        const reply = this.waiting.get(message.id);
        if (reply === undefined) continue;
        this.waiting.delete(message.id);
        if (message.error) reply.reject(new Error(`${reply.method}: ${message.error.message}`));
        else reply.resolve(message.result);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  send(method, params = {}, sessionId = undefined) {
    return new Promise((resolve, reject) => {
      const id = ++this.nextId;
      this.waiting.set(id, {method, resolve, reject});
      this.child.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    });
  }

  // The value of an expression in a page's session, promises awaited.
  async evaluate(sessionId, expression) {
    const {result, exceptionDetails} = await this.send(
      'Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true}, sessionId);
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  async close() {
    this.send('Browser.close').catch(() => {});
    await this.exited;
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}
