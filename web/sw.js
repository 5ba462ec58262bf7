// Keeps the page playable offline once it has been loaded, and safe from the networks of
// schools and stations: each of the game's files is asked of the server, and its answer taken
// only when it is this build's own file, which the build marks by writing BUILD near its end. A
// captive portal's login page, answered in place of the game, is a page too: it is never kept,
// and the copy kept is served instead. A server that does not answer within kNetworkMillis is
// not waited for either: the copy kept is served. A new version comes with its own worker,
// which keeps its own files.
const BUILD = 'zibozabo-build:@PROJECT_VERSION@';
const CACHE = 'zibozabo-@PROJECT_VERSION@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'share.js', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'editor.js'];
// The folder's address answers index.html: one file under two names.
const PAGE = ['./', 'index.html'];
const kNetworkMillis = 3000;
// The build writes its mark within this many bytes of a file's end (a PNG's last chunk after it).
const kMarkBytes = 256;
const kMark = new TextEncoder().encode(BUILD);

// Whether `response` is one of this build's files, whole: its end carries the mark.
async function isOwn(response) {
  if (!response || !response.ok) return false;
  const bytes = new Uint8Array(await response.clone().arrayBuffer());
  const from = Math.max(bytes.length - kMarkBytes, 0);
  for (let at = bytes.length - kMark.length; at >= from; --at) {
    if (kMark.every((byte, i) => bytes[at + i] === byte)) return true;
  }
  return false;
}

// A file as the browser's own cache holds it, however old, when it is this build's; or null.
async function keptByBrowser(name) {
  try {
    const response = await fetch(name, {cache: 'only-if-cached', mode: 'same-origin'});
    return (await isOwn(response)) ? response : null;
  } catch (error) {
    return null;
  }
}

// The files the cache lacks. On a first visit the page has just loaded most of them (it
// registers the worker once its game is up): they are taken from the browser's cache, so that
// each crosses the network once, even from a server whose answers cannot be revalidated.
// Anything but this build's files leaves the worker uninstalled, to try again at the next visit.
async function fill() {
  const cache = await caches.open(CACHE);
  let page = null;
  for (const name of FILES) {
    if (await cache.match(name)) continue;
    let response;
    if (PAGE.includes(name)) {
      for (const other of PAGE) page = page || (await keptByBrowser(other));
      page = page || (await fetch(name));
      response = page.clone();
    } else {
      response = await fetch(name, {cache: 'force-cache'});
    }
    if (!(await isOwn(response))) throw new Error(`${name}: not this build's file`);
    await cache.put(name, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

// The versions before this one are gone with their files.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('zibozabo') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The game's file that `address` names, or null for any other.
function fileOf(address) {
  const url = new URL(address);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || './';
  return FILES.includes(name) ? name : null;
}

// The server's answer when it is this build's file, and then kept; else the copy kept, and
// the server's answer only where none is.
async function answer(name, request, event) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(name);
  const abort = new AbortController();
  const network = (async () => {
    try {
      const response = await fetch(request.url, {signal: abort.signal});
      return {response, own: await isOwn(response)};
    } catch (error) {
      return null;
    }
  })();
  let timer = 0;
  const waited = new Promise((resolve) => {
    if (kept) timer = setTimeout(() => resolve('late'), kNetworkMillis);
  });
  const got = await Promise.race([network, waited]);
  clearTimeout(timer);
  if (got === 'late') {
    abort.abort();
    return kept;
  }
  if (got !== null && got.own) {
    event.waitUntil(cache.put(name, got.response.clone()));
    return got.response;
  }
  return kept || (got !== null ? got.response : Response.error());
}

self.addEventListener('fetch', (event) => {
  const name = event.request.method === 'GET' ? fileOf(event.request.url) : null;
  if (name !== null) event.respondWith(answer(name, event.request, event));
});
