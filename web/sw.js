// Keeps the site for playing offline. The build writes this build's version and file list in
// place of the two markers below, so a new build is a new worker with a new cache: it fills the
// cache, takes over at once and drops the caches of older builds. Files are served from the cache
// first; anything not listed (a script named in the query) comes from the network.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = `deepline-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('deepline-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page's options are in its query: every page address is the one page.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(page ? './' : request, {ignoreSearch: page}))
    .then((cached) => cached || fetch(request)));
});
