// The page's offline copy. Its version is derived from the contents of the page's files when the
// page is built (scripts/web.sh), so every build that changes a file is a new service worker with
// a cache of its own. The files are served from the cache first, the network only for what the
// cache lacks. A new version is fetched and cached in the background while the old one keeps
// serving the game that runs; it takes over at the next launch, once no page of the old one is
// open, and the old cache is dropped then.
'use strict';
var VERSION = 'carving-army-@VERSION@';
var FILES = ['./', 'index.html', 'carving-army.js', 'carving-army.wasm', 'carving-army.data', 'manifest.webmanifest',
  'icon-180.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', function (event) {
  // The page registers the worker once the game runs, so its own downloads are in the browser's
  // HTTP cache by then: taking them from there costs no second download.
  event.waitUntil(caches.open(VERSION).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'force-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('carving-army-') === 0 && name !== VERSION; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's parameters (?levels=2) do not make another file.
  event.respondWith(caches.open(VERSION).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (cached) {
      return cached || fetch(request);
    });
  }));
});
