// The service worker: keeps one version of the game in the browser's cache so that it starts
// with the network off. make_site.py writes this version's name and files in at the top; a new
// version is a new sw.js, which the browser installs beside the old one and which then takes
// over and drops the old version's cache.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'sortie-' + VERSION;
// A slow network is given this long before the page is taken from the cache instead.
const PAGE_WAIT_MS = 3000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('sortie-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page itself is asked of the network first, so a new version is seen at once when online;
// the versioned files never change under their names, so the cache answers them first.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(pageFromNetworkOrCache(request));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request)));
});

function pageFromNetworkOrCache(request) {
  const cached = () => caches.open(CACHE).then((cache) => cache.match('./'))
    .then((hit) => hit || caches.match(request));
  const network = fetch(request).then((response) => {
    if (!response.ok) throw new Error('status ' + response.status);
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS)).then(cached);
  return Promise.race([network, late.then((hit) => hit || network)]).catch(() => cached().then((hit) => hit || network));
}
