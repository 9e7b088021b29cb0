// Keeps every file of the site, so the game installs and starts without a network. The
// build writes the list and a version made from the files' contents: a new build is a new
// cache, and the old one is dropped once the new one is complete.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'tarvic-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tarvic-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Our own files from the cache first; the query (?level=3...) is the game's, not the file's.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(req, {ignoreSearch: true}).then((hit) => hit || fetch(req))));
});
