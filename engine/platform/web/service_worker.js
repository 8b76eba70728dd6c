// Keeps the game's files for a start without a network. Each build names its own cache; a new
// one fills its cache, takes over and drops the older caches, so the next load is the new game.
// The player's profile lives in IndexedDB, which no cache touches.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'gatefall-' + VERSION;

self.addEventListener('install', (event) => {
  // no-cache: the browser asks the server again, so a file the HTTP cache kept from an older
  // build never lands in this build's cache, and an unchanged one is not sent twice.
  const requests = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const older = (name) => name.startsWith('gatefall-') && name !== CACHE;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's arguments (gatefall.html?--autoplay) name the same file.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
