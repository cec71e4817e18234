// Turns the browser build's files into the folder that is served: node publish.mjs BUILT OUT.
//
// Every file but index.html and the service worker is named by a hash of its content
// (genesis.3f9c0a1b2d.wasm), so that a browser may keep it for good and a new build can never be
// mixed with an old one: a file that names another (the page names its script, the script its
// wasm, the manifest its icons) names it by its hashed name, and so changes when it does. The
// service worker gets the list of the build's files with each one's SHA-256, which it keeps
// them by and checks them against. Each file is written beside a Brotli and a gzip copy, which
// the server sends to a browser that takes them.
//
// A script that a page takes inline (<script src="page.js" data-inline></script>) is written into
// the page, which then runs it as soon as it is read instead of asking for it and waiting; the
// script is no file of its own then. So is a picture it takes inline (<svg data-inline="a.svg">
// </svg>, written without a space between the tags), which it then paints with its first paint.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const fixedNames = new Set(["index.html", "service-worker.js"]);
const textTypes = new Set([".html", ".js", ".mjs", ".json", ".webmanifest", ".css", ".svg"]);
const compressedTypes = new Set([".png"]);
const filesMark = "/* the build's files */ {}";
const inlineScript = /<script src="([^"]+)" data-inline><\/script>/g;
const inlinePicture = /<svg data-inline="([^"]+)"><\/svg>/g;

const sha256 = (bytes) => createHash("sha256").update(bytes).digest();
const quoted = (name) => [`"${name}"`, `'${name}'`];

function hashedName(name, bytes) {
  const extension = extname(name);
  return `${name.slice(0, name.length - extension.length)}.${sha256(bytes).toString("hex").slice(0, 10)}${extension}`;
}

// The names of the other files that a text file names in quotes.
function namedIn(text, names) {
  return names.filter((name) => quoted(name).some((form) => text.includes(form)));
}

function rename(text, renamed) {
  let result = text;
  for (const [name, hashed] of renamed) {
    for (const [from, to] of [[`"${name}"`, `"${hashed}"`], [`'${name}'`, `'${hashed}'`]]) {
      result = result.replaceAll(from, to);
    }
  }
  return result;
}

// The pages with the scripts and pictures they take inline written into them, without those files.
function withInlineScripts(contents) {
  const taken = new Set();
  const result = new Map(contents);
  const inlined = (page, file) => {
    if (!contents.has(file)) throw new Error(`${page} takes ${file} inline, but the build has no such file`);
    taken.add(file);
    return contents.get(file).toString("utf8");
  };
  for (const [name, bytes] of contents) {
    if (extname(name) !== ".html") continue;
    const page = bytes.toString("utf8").replace(inlineScript, (tag, script) => {
      const code = inlined(name, script);
      if (/<\/script/i.test(code)) throw new Error(`${script} holds "</script", which would end it inside ${name}`);
      return `<script>${code}</script>`;
    }).replace(inlinePicture, (tag, picture) => {
      const svg = inlined(name, picture).trim();
      if (!/^<svg[\s>]/.test(svg) || !svg.endsWith("</svg>")) throw new Error(`${picture} is not one <svg> element`);
      return svg;
    });
    result.set(name, Buffer.from(page));
  }
  for (const script of taken) result.delete(script);
  return result;
}

// Files are renamed after the files they name, so every name written into a file is final.
export function publishedFiles(built) {
  const contents = withInlineScripts(new Map(readdirSync(built).map((name) => [name, readFileSync(join(built, name))])));
  const names = [...contents.keys()].sort();
  const isText = (name) => textTypes.has(extname(name));
  const renamed = new Map();
  const out = new Map();
  const pending = new Set(names);
  while (pending.size > 0) {
    const ready = [...pending].filter((name) => {
      if (!isText(name)) return true;
      const text = contents.get(name).toString("utf8");
      return namedIn(text, names.filter((other) => other !== name && !fixedNames.has(other)))
        .every((other) => !pending.has(other));
    });
    if (ready.length === 0) throw new Error(`files that name each other: ${[...pending].join(", ")}`);
    for (const name of ready) {
      pending.delete(name);
      if (name === "service-worker.js") continue;
      const bytes = isText(name) ? Buffer.from(rename(contents.get(name).toString("utf8"), renamed)) : contents.get(name);
      const published = fixedNames.has(name) ? name : hashedName(name, bytes);
      renamed.set(name, published);
      out.set(published, bytes);
    }
  }
  if (contents.has("service-worker.js")) {
    const worker = contents.get("service-worker.js").toString("utf8");
    if (!worker.includes(filesMark)) throw new Error(`service-worker.js holds no ${filesMark}`);
    const list = Object.fromEntries([...out].map(([name, bytes]) => [
      name === "index.html" ? "./" : name, `sha256-${sha256(bytes).toString("base64")}`]));
    out.set("service-worker.js", Buffer.from(worker.replace(filesMark, JSON.stringify(list, null, 2))));
  }
  return out;
}

function compressed(bytes) {
  return {
    br: brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }),
    gz: gzipSync(bytes, { level: 9 }),
  };
}

export function publish(built, target) {
  const files = publishedFiles(built);
  rmSync(target, { recursive: true, force: true });
  mkdirSync(target, { recursive: true });
  const sizes = { plain: 0, br: 0 };
  for (const [name, bytes] of files) {
    writeFileSync(join(target, name), bytes);
    sizes.plain += bytes.length;
    if (compressedTypes.has(extname(name))) {
      sizes.br += bytes.length;
      continue;
    }
    const { br, gz } = compressed(bytes);
    writeFileSync(join(target, `${name}.br`), br);
    writeFileSync(join(target, `${name}.gz`), gz);
    sizes.br += br.length;
  }
  return { count: files.size, ...sizes };
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(fileURLToPath(import.meta.url))) {
  const [built, target] = process.argv.slice(2);
  if (!built || !target) {
    console.error("usage: node publish.mjs BUILT_FOLDER OUT_FOLDER");
    process.exit(2);
  }
  const { count, plain, br } = publish(built, target);
  console.error(`web: ${target} holds ${count} files, ${Math.round(plain / 1024)} KiB, ` +
                `${Math.round(br / 1024)} KiB as Brotli`);
}
