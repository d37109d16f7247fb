// Keeps the whole game for offline play: every file of the site is cached at install; requests
// are answered from the cache, else from the network. A new build has a new cache name, which
// replaces the old one when it activates.
const cacheName = "railshapes-@version@";
const files = ["./", "index.html", "page.js", "game.js", "game.wasm", "game.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  // The page's address with a query (?autoplay=30) is the same page.
  const url = new URL(event.request.url);
  const key = url.origin === self.location.origin && url.pathname.endsWith("/") ?
      new Request(url.origin + url.pathname) : event.request;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(key).then(
      (hit) => hit || fetch(event.request))));
});
