// Keeps this version of the game for offline play. The build writes the version and its files
// in; the files but the page have content-named names, so a new version never mixes with an old
// one: it installs beside it, takes over, and the old copy is dropped.
var VERSION = '/*STACKSTEP_VERSION*/';
var FILES = /*STACKSTEP_PRECACHE*/[];
var CACHE = 'stackstep-' + VERSION;
var PAGE = new URL('./', self.location).href;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The page is kept under its folder's address; the rest under their own.
    return cache.addAll(FILES.map(function (name) { return name === 'index.html' ? './' : name; }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('stackstep-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network when there is one (it names the newest files), else this
    // version's own.
    event.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(PAGE); })
        .then(function (page) { return page || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true });
  }).then(function (kept) { return kept || fetch(request); }));
});
