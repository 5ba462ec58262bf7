// Keeps the page playable offline once it has been loaded: every file is fetched from the
// server when it answers, so a new version shows at once, and kept for the day it does not.
const CACHE = 'zibozabo';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'editor.js'];
// The folder's address answers index.html: one file under two names.
const PAGE = ['./', 'index.html'];

// A file as the browser's own cache holds it, however old, or null.
async function kept(name) {
  try {
    const response = await fetch(name, {cache: 'only-if-cached', mode: 'same-origin'});
    return response.ok ? response : null;
  } catch (error) {
    return null;
  }
}

// The files the cache lacks. On a first visit the page has just loaded most of them (it
// registers the worker once its game is up): they are taken from the browser's cache, so that
// each crosses the network once, even from a server whose answers cannot be revalidated. A
// file a previous worker kept stays: the fetch below refreshes it whenever the server answers.
async function fill() {
  const cache = await caches.open(CACHE);
  let page = null;
  for (const name of FILES) {
    if (await cache.match(name)) continue;
    let response;
    if (PAGE.includes(name)) {
      for (const other of PAGE) page = page || (await kept(other));
      page = page || (await fetch(name));
      response = page.clone();
    } else {
      response = await fetch(name, {cache: 'force-cache'});
    }
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    await cache.put(name, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
