// Keeps the reader's files so that the page opens with no network at all.
//
// The build writes into `files` every file of the build, each with its SHA-256 ("./" is
// index.html). One cache holds one build, filled whole when the worker is installed and
// dropped when a newer worker takes over, so the page never opens on a mix of two builds: every
// file but index.html is named by its content's hash, and the index.html kept is the one of the
// same build. The page itself is asked of the network first, so that a new build shows at the
// next visit; the kept one answers when the network does not. A kept file is checked against its
// hash before it is served; a damaged one is fetched again.
"use strict";

const files = /* the build's files */ {};

const build = Object.values(files).join(" ");
const cacheName = "genesis-" + hashText(build);

function hashText(text) {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i += 1) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619) >>> 0;
  return hash.toString(16);
}

const scope = new URL(self.registration.scope);
const urlOf = (name) => (name === "./" ? scope.href : new URL(name, scope).href);
const nameOf = (url) => {
  const path = new URL(url).pathname;
  return path.startsWith(scope.pathname) ? path.slice(scope.pathname.length) || "./" : null;
};

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return "sha256-" + btoa(String.fromCharCode(...digest));
}

const isWhole = async (response, name) => response.ok && (await digestOf(response)) === files[name];

// The network's copy of a file of this build, checked against its hash. A hashed file may come
// from the browser's own cache; if that copy is not the file, it is fetched again past it.
async function fetchChecked(name) {
  const first = name === "./" ? "no-cache" : "default";
  for (const mode of [first, "reload"]) {
    const response = await fetch(urlOf(name), { cache: mode, credentials: "same-origin" });
    if (await isWhole(response, name)) return response;
  }
  throw new Error(name + " from the network is not the file of this build");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await Promise.all(Object.keys(files).map(async (name) => cache.put(urlOf(name), await fetchChecked(name))));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("genesis-") && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The kept copy of a file, or, when it is missing or damaged, the network's, kept again.
async function kept(name) {
  const cache = await caches.open(cacheName);
  const found = await cache.match(urlOf(name));
  if (found && (await isWhole(found, name))) return found;
  if (found) console.warn("genesis: the kept copy of " + name + " was damaged; it is fetched again");
  const fresh = await fetchChecked(name);
  await cache.put(urlOf(name), fresh.clone());
  return fresh;
}

async function page(request) {
  try {
    return await fetch(request);
  } catch {
    return kept("./");
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const name = nameOf(request.url);
  if (request.mode === "navigate" && (name === "./" || name === "index.html")) {
    event.respondWith(page(request));
  } else if (name !== null && name !== "./" && Object.hasOwn(files, name)) {
    event.respondWith(kept(name));
  }
});
