// The page's files kept in the browser, so the game starts with no network and
// at once. web/package_page.py writes the build above this text: BUILD, a digest of
// every file of the page, and FILES, their names beside this worker.
//
// One cache per build and per folder the page is served from. A new build is
// fetched whole into a cache of its own while the old one goes on serving; it
// takes over only when the page asks at its next start (see web/keno-app.js),
// so a card in play never meets files of another build.
/* global BUILD, FILES */

const CACHE_PREFIX = `keno ${self.registration.scope} `;
const CACHE = CACHE_PREFIX + BUILD;
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  // "no-cache": every file checked with the server, so no stale copy of another
  // build gets in; a copy the page has just loaded is taken when the server says
  // it is current, and is not downloaded twice. One file missing fails the
  // install, and the old build stays.
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});

// The page that found a new build waiting asks for it as it starts.
self.addEventListener('message', (event) => {
  if (event.data === 'keno-take-over') self.skipWaiting();
});

// The page itself whatever its address in the folder ("./", "index.html?seed=7"),
// the other files by name; anything else goes to the network as usual.
function isThePage(url) {
  const path = url.split(/[?#]/)[0];
  return path === self.registration.scope || path === self.registration.scope + PAGE;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const lookup = isThePage(request.url) ? PAGE : request;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(lookup, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});
