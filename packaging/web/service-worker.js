// SPDX-License-Identifier: MIT
// Keeps the page's files, so that the page runs again without its web server. Each version of
// the page has a cache of its own, named after the files' contents: when the server has a new
// version, the browser installs this script anew beside the old, and the next visit opens
// the new version, the old cache gone.
"use strict";
const version = "vindrel-@VINDREL_PAGE_VERSION@";
const files = ["./", "index.html", "vindrel.js", "vindrel.wasm", "org.vindrel.Vindrel.svg", "manifest.webmanifest",
               "NOTICE.txt"];

addEventListener("install", event => {
  // Asked of the server again, as the browser's own cache may still hold the old version's
  // files; what it holds of this version comes from there, and is not fetched twice.
  const fresh = files.map(file => new Request(file, { cache: "no-cache" }));
  event.waitUntil(caches.open(version).then(cache => cache.addAll(fresh)).then(() => skipWaiting()));
});

addEventListener("activate", event => {
  const old = keys => keys.filter(key => key.startsWith("vindrel-") && key !== version);
  event.waitUntil(caches.keys().then(keys => Promise.all(old(keys).map(key => caches.delete(key))))
                        .then(() => clients.claim()));
});

addEventListener("fetch", event => {
  event.respondWith(caches.open(version).then(cache => cache.match(event.request, { ignoreSearch: true }))
                          .then(kept => kept || fetch(event.request)));
});
