// A static file server for the browser build: node serve.mjs FOLDER [PORT [ADDRESS]]. Port 0 takes
// a free one; the address is 127.0.0.1 unless another is given (0.0.0.0: every interface, for a
// phone on the same network). Prints the address it serves on, then serves until stopped. Only
// paths inside FOLDER are served.
//
// A file named by its content's hash (tools/web/publish.mjs names them so) never changes, and is
// sent to be kept for good; any other file (index.html, the service worker) is sent to be asked
// for again each time, with an ETag, so that asking again costs a few headers while it has not
// changed. Where a Brotli (FILE.br) or gzip (FILE.gz) copy lies beside a file, a browser that
// takes that encoding gets the copy. A page's response names what the page preloads in a Link
// header as well. Bodies and tags are kept while a file's size and time stay the same.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { basename, extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

const hashedName = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
const encodings = [["br", ".br"], ["gzip", ".gz"]];

// Tokens of an Accept-Encoding header that are not refused (q=0).
function accepted(header) {
  return new Set((header || "").split(",").map((part) => part.trim().split(";")).filter(([, ...params]) =>
    !params.some((param) => /^\s*q\s*=\s*0(\.0*)?\s*$/.test(param))).map(([token]) => token.trim().toLowerCase()));
}

// The file to send, in the best encoding the browser takes that lies in the folder.
async function variant(file, acceptEncoding) {
  const taken = accepted(acceptEncoding);
  for (const [encoding, suffix] of encodings) {
    if (!taken.has(encoding)) continue;
    try {
      const found = await stat(file + suffix);
      if (found.isFile()) return { path: file + suffix, encoding, size: found.size, mtime: found.mtimeMs };
    } catch {
      // no such copy; try the next
    }
  }
  const found = await stat(file);
  if (!found.isFile()) throw new Error("not a file");
  return { path: file, encoding: null, size: found.size, mtime: found.mtimeMs };
}

// Files whose body and tag are known, by path, while their size and time stay the same.
const tags = new Map();
async function read(sent) {
  const known = tags.get(sent.path);
  if (known && known.size === sent.size && known.mtime === sent.mtime) return known;
  const body = await readFile(sent.path);
  const entry = { size: sent.size, mtime: sent.mtime, body,
                  etag: `"${createHash("sha256").update(body).digest("base64url").slice(0, 22)}"` };
  tags.set(sent.path, entry);
  return entry;
}

// What a page preloads (<link rel="preload" href=... as=...>) is named in a Link header of its
// response too, which the browser acts on before it has read the page, so those fetches start
// sooner.
const preloadTag = /<link\s[^>]*\brel="preload"[^>]*>/g;
function preloadsOf(html) {
  const links = [];
  for (const [tag] of html.matchAll(preloadTag)) {
    const href = /\bhref="([\w./-]+)"/.exec(tag);
    const as = /\bas="([a-z]+)"/.exec(tag);
    if (!href || !as) continue;
    const type = /\btype="([\w/+.-]+)"/.exec(tag);
    links.push(`<${href[1]}>; rel=preload; as=${as[1]}${type ? `; type="${type[1]}"` : ""}` +
               `${/\scrossorigin\b/.test(tag) ? "; crossorigin" : ""}`);
  }
  return links.join(", ");
}

async function preloads(file) {
  if (extname(file) !== ".html") return "";
  const page = await read(await variant(file, ""));
  page.preloads ??= preloadsOf(page.body.toString("utf8"));
  return page.preloads;
}

function matches(ifNoneMatch, etag) {
  if (!ifNoneMatch) return false;
  return ifNoneMatch.trim() === "*" ||
         ifNoneMatch.split(",").map((tag) => tag.trim().replace(/^W\//, "")).includes(etag);
}

export function serve(folder, port = 0, address = "127.0.0.1") {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const sent = await variant(file, request.headers["accept-encoding"]);
      const { body, etag } = await read(sent);
      const headers = {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Cache-Control": hashedName.test(basename(file)) ? "public, max-age=31536000, immutable" : "no-cache",
        ETag: etag,
        Vary: "Accept-Encoding",
      };
      if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
      if (matches(request.headers["if-none-match"], etag)) {
        response.writeHead(304, headers).end();
        return;
      }
      // A page the browser still has brings no preloads: they are in its cache already.
      const links = await preloads(file);
      if (links) headers.Link = links;
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(port, address, () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [folder, port, address] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT [ADDRESS]]");
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0), address || "127.0.0.1");
  const where = server.address();
  console.log(`web: serving ${folder} at http://${where.address}:${where.port}/`);
}
