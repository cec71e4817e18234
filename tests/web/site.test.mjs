// The served folder (tools/web/publish.mjs) and its server (tools/web/serve.mjs), on a small site
// of the same shape as the reader's: node --test site.test.mjs
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { publish } from "../../tools/web/publish.mjs";
import { serve } from "../../tools/web/serve.mjs";

const scratch = mkdtempSync(join(tmpdir(), "genesis-site-test-"));
const built = join(scratch, "built");
const site = join(scratch, "site");
const wasm = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0xff, 0xfe]);

function build(script) {
  rmSync(built, { recursive: true, force: true });
  mkdirSync(built);
  writeFileSync(join(built, "index.html"),
                '<link rel="manifest" href="manifest.webmanifest">' +
                '<link rel="preload" href="app.wasm" as="fetch" type="application/wasm" crossorigin>' +
                '<script src="page.js"></script>');
  writeFileSync(join(built, "page.js"), `load("app.js"); register('service-worker.js'); ${script}`);
  writeFileSync(join(built, "app.js"), 'fetch("app.wasm")');
  writeFileSync(join(built, "app.wasm"), wasm);
  writeFileSync(join(built, "manifest.webmanifest"), '{"icons": [{"src": "icon.png"}]}');
  writeFileSync(join(built, "icon.png"), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  writeFileSync(join(built, "service-worker.js"), "const files = /* the build's files */ {};");
  return publish(built, site);
}

const named = (pattern) => readdirSync(site).filter((name) => pattern.test(name));
const text = (name) => readFileSync(join(site, name), "utf8");

let server;
let port;
before(async () => {
  build("");
  server = await serve(site, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((done, failed) => {
    request({ host: "127.0.0.1", port, path, headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on("error", failed).end();
  });
}

test("every file but the page and its worker is named by its hash, and named so where it is named", () => {
  const [page] = named(/^page\.[0-9a-f]{10}\.js$/);
  const [app] = named(/^app\.[0-9a-f]{10}\.js$/);
  const [module] = named(/^app\.[0-9a-f]{10}\.wasm$/);
  const [manifest] = named(/^manifest\.[0-9a-f]{10}\.webmanifest$/);
  const [icon] = named(/^icon\.[0-9a-f]{10}\.png$/);
  assert.ok(page && app && module && manifest && icon, readdirSync(site).join(" "));
  assert.ok(text("index.html").includes(`src="${page}"`) && text("index.html").includes(`href="${manifest}"`));
  assert.ok(text(page).includes(`load("${app}")`) && text(page).includes("register('service-worker.js')"));
  assert.equal(text(app), `fetch("${module}")`);
  assert.equal(text(manifest), `{"icons": [{"src": "${icon}"}]}`);
  assert.deepEqual(readFileSync(join(site, module)), wasm);
});

test("the worker lists every file of the build with its SHA-256, the page as ./", () => {
  const list = JSON.parse(text("service-worker.js").replace("const files = ", "").replace(/;$/, ""));
  const sha = (name) => `sha256-${createHash("sha256").update(readFileSync(join(site, name))).digest("base64")}`;
  const served = readdirSync(site).filter((name) => !/\.(br|gz)$/.test(name) && name !== "service-worker.js");
  assert.deepEqual(Object.keys(list).sort(), served.map((name) => (name === "index.html" ? "./" : name)).sort());
  for (const name of served) assert.equal(list[name === "index.html" ? "./" : name], sha(name), name);
});

test("a change to one file renames it and every file that names it, and no other", () => {
  const before = readdirSync(site);
  build("changed();");
  const now = readdirSync(site);
  assert.ok(now.some((name) => /^app\.[0-9a-f]{10}\.wasm$/.test(name) && before.includes(name)), "the wasm kept its name");
  assert.ok(!now.some((name) => /^page\..*\.js$/.test(name) && before.includes(name)), "the page's script got a new name");
  const [page] = named(/^page\.[0-9a-f]{10}\.js$/);
  assert.ok(text("service-worker.js").includes(`"${page}"`), "the worker lists the new script");
});

test("a script taken inline is written into the page with the final names, and is no file of its own", () => {
  try {
    build("");
    writeFileSync(join(built, "index.html"), '<p>page</p><script src="page.js" data-inline></script>');
    publish(built, site);
    const [app] = named(/^app\.[0-9a-f]{10}\.js$/);
    assert.equal(text("index.html"),
                 `<p>page</p><script>load("${app}"); register('service-worker.js'); </script>`);
    assert.deepEqual(named(/^page\./), []);
    assert.ok(!text("service-worker.js").includes('"page.'), "the worker lists no script of its own for it");
    writeFileSync(join(built, "page.js"), 'const end = "</script>";');
    assert.throws(() => publish(built, site), /<\/script/);
  } finally {
    build("");
  }
});

test("a picture taken inline is written into the page, and is no file of its own", () => {
  try {
    build("");
    const picture = '<svg id="a" viewBox="0 0 8 8"><rect width="8" height="8"/></svg>';
    writeFileSync(join(built, "index.html"), '<p>page</p><svg data-inline="a.svg"></svg>');
    writeFileSync(join(built, "a.svg"), picture + "\n");
    publish(built, site);
    assert.equal(text("index.html"), `<p>page</p>${picture}`);
    assert.deepEqual(named(/^a\./), []);
    for (const [content, why] of [["<p>not a picture</p>", /not one <svg>/], [null, /no such file/]]) {
      if (content === null) rmSync(join(built, "a.svg"));
      else writeFileSync(join(built, "a.svg"), content);
      assert.throws(() => publish(built, site), why);
    }
  } finally {
    build("");
  }
});

test("the server sends the best encoding the browser takes", async () => {
  const [app] = named(/^app\.[0-9a-f]{10}\.js$/);
  const plain = readFileSync(join(site, app));
  const cases = [
    ["gzip, deflate, br", "br", brotliDecompressSync],
    ["gzip, br;q=0", "gzip", gunzipSync],
    ["identity", undefined, (body) => body],
    ["", undefined, (body) => body],
  ];
  for (const [accept, encoding, decode] of cases) {
    const response = await get(`/${app}`, { "accept-encoding": accept });
    assert.equal(response.status, 200, accept);
    assert.equal(response.headers["content-encoding"], encoding, accept);
    assert.equal(response.headers.vary, "Accept-Encoding");
    assert.deepEqual(decode(response.body), plain, accept);
  }
});

test("hashed files are kept for good; the page is asked again and answered 304 while unchanged", async () => {
  const [module] = named(/^app\.[0-9a-f]{10}\.wasm$/);
  const hashed = await get(`/${module}`);
  assert.match(hashed.headers["cache-control"], /immutable/);
  assert.equal(hashed.headers["content-type"], "application/wasm");
  const page = await get("/", { "accept-encoding": "br" });
  assert.equal(page.headers["cache-control"], "no-cache");
  assert.ok(page.headers.etag);
  const again = await get("/", { "accept-encoding": "br", "if-none-match": page.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  assert.equal(again.headers.link, undefined, "an answer of 304 names no preloads");
  const otherEncoding = await get("/", { "if-none-match": page.headers.etag });
  assert.equal(otherEncoding.status, 200, "the tag of the Brotli copy is not the plain file's");
});

test("what the page preloads is named in its response's Link header, in every encoding", async () => {
  const [module] = named(/^app\.[0-9a-f]{10}\.wasm$/);
  for (const accept of ["br", ""]) {
    assert.equal((await get("/", { "accept-encoding": accept })).headers.link,
                 `<${module}>; rel=preload; as=fetch; type="application/wasm"; crossorigin`, accept);
  }
  assert.equal((await get(`/${module}`)).headers.link, undefined);
});

test("only files inside the folder are served", async () => {
  for (const [path, status] of [["/..%2Fbuilt%2Findex.html", 403], ["/nothing.js", 404], ["/%E0%A4%A", 400]]) {
    assert.equal((await get(path)).status, status, path);
  }
});
