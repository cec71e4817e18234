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

// A response's body read once and checked against the file's hash, as a response of those bytes
// to keep or serve; null when it is not the file. (Checking a copy of the body beside the body
// itself would hold the file twice.)
async function checked(response, name) {
  if (!response.ok) return null;
  const bytes = await response.arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  if ("sha256-" + btoa(String.fromCharCode(...digest)) !== files[name]) return null;
  // The bytes are the body as it was decoded.
  const headers = new Headers(response.headers);
  headers.delete("content-encoding");
  headers.delete("content-length");
  return new Response(bytes, { status: response.status, statusText: response.statusText, headers });
}

// The network's copy of a file of this build, checked against its hash. A hashed file may come
// from the browser's own cache; if that copy is not the file, it is fetched again past it.
async function fetchChecked(name) {
  const first = name === "./" ? "no-cache" : "default";
  for (const mode of [first, "reload"]) {
    const whole = await checked(await fetch(urlOf(name), { cache: mode, credentials: "same-origin" }), name);
    if (whole) return whole;
  }
  throw new Error(name + " from the network is not the file of this build");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // One file at a time, so that only one is held at once.
    for (const name of Object.keys(files)) await cache.put(urlOf(name), await fetchChecked(name));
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
  const whole = found && (await checked(found, name));
  if (whole) return whole;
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
