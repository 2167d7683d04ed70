// Keeps the site in the browser, so that after one visit the page and its
// programs work with the network gone, and load without waiting for it. The
// build fills in the site's files and their version, a hash of their bytes:
// a new build is a new cache, which replaces the old one when it is complete.
const version = "@VERSION@";
const files = [@FILES@];
const prefix = `gbk-console ${self.registration.scope} `;
const name = prefix + version;

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(name);
        // Past the browser's own cache, which may hold an older build's files.
        await cache.addAll(files.map((file) => new Request(file, { cache: "reload" })));
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const old of await caches.keys()) {
            if (old.startsWith(prefix) && old !== name) {
                await caches.delete(old);
            }
        }
        await self.clients.claim();
    })());
});

// The site's files from the cache; ?program=NAME is index.html's, and so is
// the folder's own address.
self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || url.origin !== location.origin) {
        return;
    }
    const folder = url.pathname === new URL(self.registration.scope).pathname;
    const key = folder ? new URL("index.html", url).href : url.href;
    event.respondWith((async () => {
        const cached = await caches.match(key, { ignoreSearch: true, cacheName: name });
        return cached ?? fetch(event.request);
    })());
});
