// The offline copy of one build: every file the page loads, kept in a cache named by the build,
// so a page is always all of one build. A new build's worker fills its own cache, takes over and
// deletes the older caches; a page already running has all its files in memory by then.
const BUILD = '{{build}}';
const CACHE = 'pomelo-' + BUILD;
const FILES = {{files}};

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The content-named files may come from the browser's own cache: they never change.
    await cache.addAll(FILES.filter((f) => f !== './'));
    // The page anew from the server, and only if it is this build's.
    const page = await fetch('./', { cache: 'no-cache' });
    const text = await page.clone().text();
    if (!page.ok || !text.includes(`content="${BUILD}"`)) {
      throw new Error('the page served is not build ' + BUILD);
    }
    await cache.put('./', page);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('pomelo-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network first, so a new build is seen at once; this build's offline.
    event.respondWith((async () => {
      try {
        return await fetch(request);
      } catch (e) {
        const cached = await caches.open(CACHE).then((c) => c.match('./'));
        if (cached) return cached;
        throw e;
      }
    })());
    return;
  }
  event.respondWith((async () => {
    const cached = await caches.open(CACHE).then((c) => c.match(request, { ignoreVary: true }));
    return cached || fetch(request);
  })());
});
