// Keeps one build of the site, every file of it, so the game starts without a network.
// web/stamp-site.mjs writes the build's version and each file with its SHA-256. A new build is
// installed beside the running one and taken at the next start of the page: a game that is
// running, or still loading, keeps the files of the build it started with.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'tarvic-' + VERSION;
// The program files carry the version in their names: any copy under such a name is this build's.
const PROGRAM = './tarvic-' + VERSION + '.';

const hex = (buf) => Array.from(new Uint8Array(buf), (b) => b.toString(16).padStart(2, '0')).join('');

// One file of this build, checked against its SHA-256: the copy a first visit's page kept,
// else from the network. A server that sends Last-Modified alone lets the browser's HTTP cache
// guess that an old copy is still fresh, so everything but the program files is asked from the
// server again ('reload'). The program files may come from the HTTP cache, and from the server
// if that copy is not the right one. A file that is not this build's fails the install: the
// build before stays, and the next start tries again.
async function fetchChecked(file, sum, cache) {
  // The page of a first visit puts the program files it downloaded in this build's cache, so
  // that visit downloads none of them twice.
  const kept = await cache.match(file);
  if (kept) {
    const body = await kept.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === sum)
      return new Response(body, {headers: {'Content-Type': kept.headers.get('Content-Type') || ''}});
  }
  const modes = file.startsWith(PROGRAM) ? ['default', 'reload'] : ['reload'];
  let why = '';
  for (const mode of modes) {
    const res = await fetch(new Request(file, {cache: mode}));
    if (!res.ok) { why = `HTTP ${res.status}`; continue; }
    const body = await res.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === sum)
      return new Response(body, {headers: {'Content-Type': res.headers.get('Content-Type') || ''}});
    why = 'not the file of this build';
  }
  throw new Error(`tarvic offline copy ${VERSION}: ${file}: ${why}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The folder's address and index.html are one file: fetched once.
    const first = new Map();
    for (const [file, sum] of FILES) if (!first.has(sum)) first.set(sum, file);
    const bodies = new Map(await Promise.all([...first].map(async ([sum, file]) =>
      [sum, await fetchChecked(file, sum, cache)])));
    await Promise.all(FILES.map(([file, sum]) => cache.put(file, bodies.get(sum).clone())));
    await self.skipWaiting();
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

// The build before this one stays until the next one arrives: a page that started on it may
// still be loading its files. Older ones go. (Cache names come back in the order they were made.)
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((k) => k.startsWith('tarvic-') && k !== CACHE);
    await Promise.all(older.slice(0, -1).map((k) => caches.delete(k)));
    await self.clients.claim();
  })());
});

// This build's files first (a page opened now starts on it), then those of the build before (a
// page started on that one); the query (?level=3...) is the game's, not the file's.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const own = await caches.open(CACHE);
    return (await own.match(req, {ignoreSearch: true})) ||
           (await caches.match(req, {ignoreSearch: true})) || fetch(req);
  })());
});
