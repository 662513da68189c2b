// Keeps the whole bundle for offline play: every file is fetched on install, and afterwards
// every request of the page is answered from the kept copy first (the network only for what
// was never kept). A new build brings a new version, which replaces the old copy.
const VERSION = "velvetlantern-@VERSION@";
const FILES = [
@FILES@];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((name) => name !== VERSION).map((name) => caches.delete(name))))
            .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    // The page's switches live in its query: index.html?script=... is still index.html.
    const options = event.request.mode === "navigate" ? {ignoreSearch: true} : {};
    event.respondWith(caches.open(VERSION).then((cache) =>
        cache.match(event.request, options).then((kept) => kept || fetch(event.request))));
});
