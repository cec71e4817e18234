// The browser build's figures on a phone's profile (390 x 844 CSS pixels, 3 device pixels each,
// touch) in Debian's headless Chromium, beside a plain static page of Genesis 1 in the same run:
// what a first and a second visit move over the network, the first picture (the launch picture,
// and the program's own first picture after it; the plain page's: its first paint), the same on
// a slow phone (1.6 Mbit/s, 150 ms of latency, the CPU slowed four times, through the DevTools
// protocol), and the memory of the renderer processes with chapter 24
// open and scrolled.
//
//   node phone-bench.mjs SITE_FOLDER BOOK_JSON [RUNS]
//
// Prints one line a figure, tab-separated: name, median, unit, target (or -), note; ./benchmark
// adds them to its table.
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

const [site, bookJson, runText] = process.argv.slice(2);
if (!site || !bookJson) {
  console.error("usage: node phone-bench.mjs SITE_FOLDER BOOK_JSON [RUNS]");
  process.exit(2);
}
const runs = Number(runText || 3);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const slowPhone = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const launch = () => chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"],
});

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const row = (name, value, unit, target, note = "") =>
  console.log([name, value.toFixed(unit === "ratio" ? 2 : 1), unit, target, note].join("\t"));

// The plain page: Genesis 1 as static HTML, as small as such a page is.
function plainSite(folder) {
  const book = JSON.parse(readFileSync(bookJson, "utf8"));
  const verses = book.chapters[0].verses.map((verse) => `<p><sup>${verse.number}</sup> ${verse.text}</p>`).join("\n");
  writeFileSync(join(folder, "index.html"),
                "<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">" +
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>Gênesis 1</title>" +
                "<style>body{font:18px/1.5 serif;margin:1em}</style></head><body>" +
                `<h1>Gênesis 1</h1>\n${verses}\n</body></html>`);
}

// A server that counts the bytes it writes, headers included.
async function countingServer(folder) {
  const server = await serve(folder, 0);
  const sockets = new Set();
  server.on("connection", (socket) => sockets.add(socket));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    written: () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    close: () => server.close(),
  };
}

// The first picture a visitor sees is the launch picture (the page's first contentful paint),
// which the page shows until the program's own first picture (the same screen) takes its place.
const firstPicture = (page) => page.waitForFunction(() => window.genesisLaunchPicture, null, { timeout: 120000 })
  .then((handle) => handle.jsonValue());
const programPicture = (page) => page.waitForFunction(() => window.genesisFirstPicture, null, { timeout: 120000 })
  .then((handle) => handle.jsonValue());
const firstPaint = (page) => page.waitForFunction(() => {
  const paint = performance.getEntriesByName("first-paint")[0] || performance.getEntriesByName("first-contentful-paint")[0];
  return paint && paint.startTime;
}, null, { timeout: 60000 }).then((handle) => handle.jsonValue());

async function slowedDown(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...slowPhone });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
}

// One visit of each page in a fresh profile, then a second visit of the reader.
async function visits(browser, reader, plain, slow) {
  const readerContext = await browser.newContext(phone);
  const page = await readerContext.newPage();
  if (slow) await slowedDown(readerContext, page);
  const before = reader.written();
  await page.goto(reader.address);
  const picture = await firstPicture(page);
  const program = await programPicture(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  const firstBytes = reader.written() - before;
  const again = reader.written();
  await page.goto(reader.address);
  await programPicture(page);
  await page.waitForTimeout(1000);
  const secondBytes = reader.written() - again;
  await readerContext.close();

  const plainContext = await browser.newContext(phone);
  const plainPage = await plainContext.newPage();
  if (slow) await slowedDown(plainContext, plainPage);
  const plainBefore = plain.written();
  await plainPage.goto(plain.address);
  const paint = await firstPaint(plainPage);
  const plainBytes = plain.written() - plainBefore;
  await plainContext.close();
  return { picture, program, paint, firstBytes, secondBytes, plainBytes };
}

// The proportional memory of the renderer processes of the browsers this program started, in
// MiB (one browser runs at a time when it is read).
function rendererMemory(ancestor) {
  const parents = new Map();
  const renderers = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const status = readFileSync(`/proc/${entry}/status`, "utf8");
      parents.set(Number(entry), Number(/PPid:\s+(\d+)/.exec(status)[1]));
      if (readFileSync(`/proc/${entry}/cmdline`, "utf8").includes("--type=renderer")) renderers.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const descends = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) || 0) if (at === ancestor) return true;
    return false;
  };
  let kib = 0;
  for (const pid of renderers.filter(descends)) {
    try {
      kib += Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))[1]);
    } catch {
      // gone meanwhile
    }
  }
  return kib / 1024;
}

async function scroll(page) {
  for (let step = 0; step < 10; step += 1) {
    await page.mouse.wheel(0, 300);
    await page.waitForTimeout(100);
  }
  await page.waitForTimeout(1000);
}

async function readerMemory(reader) {
  const browser = await launch();
  try {
    const page = await (await browser.newContext(phone)).newPage();
    await page.goto(reader.address);
    const inCopy = (name) => page.waitForFunction((words) =>
      [...document.getElementById("mirror").children].some((node) => node.textContent === words), name,
    { timeout: 30000 });
    const press = (name) => page.evaluate((words) =>
      [...document.querySelectorAll("#mirror button")].find((node) => node.textContent === words).click(), name);
    await inCopy("Fechar o anúncio");
    await press("Fechar o anúncio");
    await inCopy("24");
    await press("24");
    await inCopy("Gênesis 24");
    await page.mouse.move(195, 420);
    await scroll(page);
    return rendererMemory(process.pid);
  } finally {
    await browser.close();
  }
}

async function plainMemory(plain) {
  const browser = await launch();
  try {
    const page = await (await browser.newContext(phone)).newPage();
    await page.goto(plain.address);
    await page.mouse.move(195, 420);
    await scroll(page);
    return rendererMemory(process.pid);
  } finally {
    await browser.close();
  }
}

const plainFolder = mkdtempSync(join(tmpdir(), "genesis-plain-page-"));
plainSite(plainFolder);
const reader = await countingServer(site);
const plain = await countingServer(plainFolder);
try {
  const fast = [];
  const slow = [];
  const browser = await launch();
  try {
    for (let run = 0; run < runs; run += 1) fast.push(await visits(browser, reader, plain, false));
    for (let run = 0; run < runs; run += 1) slow.push(await visits(browser, reader, plain, true));
  } finally {
    await browser.close();
  }
  const memory = [];
  for (let run = 0; run < runs; run += 1) memory.push({ reader: await readerMemory(reader), plain: await plainMemory(plain) });

  const of = (list, key) => median(list.map((entry) => entry[key]));
  row("web: first visit moves", of(fast, "firstBytes") / 1024, "KiB", 700, `plain page ${(of(fast, "plainBytes") / 1024).toFixed(1)} KiB`);
  row("web: second visit moves", of(fast, "secondBytes") / 1024, "KiB", 20);
  row("web: first picture", of(fast, "picture"), "ms", "-", `plain page's first paint ${of(fast, "paint").toFixed(0)} ms`);
  row("web: first picture / plain page's first paint", median(fast.map((entry) => entry.picture / entry.paint)), "ratio", 2);
  row("web: first picture on a slow phone", of(slow, "picture"), "ms", 4000,
      `plain page ${of(slow, "paint").toFixed(0)} ms; 1.6 Mbit/s, 150 ms, CPU / 4`);
  row("web: the program's own first picture", of(fast, "program"), "ms", "-",
      `on a slow phone ${of(slow, "program").toFixed(0)} ms`);
  row("web: renderers' memory, chapter 24 scrolled", of(memory, "reader"), "MiB", "-", `plain page ${of(memory, "plain").toFixed(0)} MiB`);
  row("web: renderers' memory / plain page's", median(memory.map((entry) => entry.reader / entry.plain)), "ratio", 1.5);
} finally {
  reader.close();
  plain.close();
  rmSync(plainFolder, { recursive: true, force: true });
}
