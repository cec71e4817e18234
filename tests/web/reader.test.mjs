// The reader in Debian's headless Chromium, as a phone shows it (400 x 720 CSS pixels at two
// device pixels each, touch), played through the typical use: splash, chapter 3, a font change,
// the next chapter, the bookmark, a reload of the page and the restore; then the go-to field
// with the keyboard, and the back key. Along the way it checks the screen (the canvas against the
// native program's own picture of the same moment), the stored bookmark, a few pixels and the
// accessible copy of the screen. It prints the page's load time to the first picture and the
// main-thread time of an idle frame; they are measured here, not judged.
//
//   node reader.test.mjs SITE_FOLDER NATIVE_GENESIS [BUILT_FOLDER]
//
// Given the folder the build wrote before it was published (build/web-build/site), it also
// publishes a newer build of it and checks that the next visit gets that one whole.
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";
import pngjs from "pngjs";

import { publish } from "../../tools/web/publish.mjs";
import { serve } from "../../tools/web/serve.mjs";

const { PNG } = pngjs;

const [site, nativeProgram, built] = process.argv.slice(2);
if (!site || !nativeProgram) {
  console.error("usage: node reader.test.mjs SITE_FOLDER NATIVE_GENESIS");
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const shots = join(here, "../../build/web-test-shots");
mkdirSync(shots, { recursive: true });

let failures = 0;
const begun = Date.now();
function check(condition, what) {
  console.log(`${((Date.now() - begun) / 1000).toFixed(1)} ${condition ? "ok  " : "FAIL"} ${what}`);
  if (!condition) failures += 1;
}

// --- the native program's pictures -------------------------------------------------------------

// Any PNG (the native program's are RGB, the browser's RGBA), as RGBA.
function decodePng(bytes) {
  const { width, height, data } = PNG.sync.read(bytes);
  return { width, height, pixels: data };
}

// Plays a headless script with the native program and reads back the pictures it shot.
function nativePictures(script, names) {
  const folder = mkdtempSync(join(tmpdir(), "genesis-web-test-"));
  try {
    const lines = script.replaceAll("SHOTS", folder);
    execFileSync(nativeProgram, ["--headless", "--data-dir", join(folder, "data"), "--script", "-"],
                 { input: lines, stdio: ["pipe", "ignore", "inherit"] });
    return names.map((name) => decodePng(readFileSync(join(folder, name))));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Plays a headless script with the native program and answers its events.
function nativeEvents(script) {
  const folder = mkdtempSync(join(tmpdir(), "genesis-web-test-"));
  try {
    const output = execFileSync(nativeProgram, ["--headless", "--data-dir", join(folder, "data"), "--script", "-"],
                                { input: script, stdio: ["pipe", "pipe", "inherit"] });
    return output.toString("utf8").split("\n").filter((line) => line).map((line) => JSON.parse(line));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// --- the page ------------------------------------------------------------------------------------

const storageKey = "genesis-reader/settings.json";
const marksKey = "genesis-reader/marcas.json";

async function mirror(page) {
  return page.evaluate(() => {
    const copy = document.getElementById("mirror");
    return {
      screen: copy.dataset.screen,
      items: [...copy.children].map((node) => {
        const box = node.getBoundingClientRect();
        return {
          role: node.getAttribute("role") ||
                ({ BUTTON: "button", H1: "heading" })[node.tagName] || "text",
          name: node.textContent,
          x: box.x, y: box.y, width: box.width, height: box.height,
        };
      }),
    };
  });
}

async function waitForScreen(page, screen, timeout = 15000) {
  await page.waitForFunction((name) => document.getElementById("mirror")?.dataset.screen === name, screen,
                             { timeout });
}

async function waitForText(page, text, timeout = 5000) {
  await page.waitForFunction(
    (words) => [...document.getElementById("mirror").children].some((node) => node.textContent === words),
    text, { timeout });
}

async function item(page, name) {
  const found = (await mirror(page)).items.find((entry) => entry.name === name);
  if (!found) throw new Error(`the screen shows no "${name}"`);
  return found;
}

async function touch(page, name) {
  const target = await item(page, name);
  await page.touchscreen.tap(target.x + target.width / 2, target.y + target.height / 2);
}

// The app-open ad of the start and of each return to the foreground covers the app until its close
// control is pressed; the accessible copy holds the ad alone meanwhile.
const closeControl = "Fechar o anúncio";
async function closeAd(target) {
  await waitForText(target, closeControl, 10000);
  const copy = await mirror(target);
  await touch(target, closeControl);
  await target.waitForFunction(
    (name) => ![...document.getElementById("mirror").children].some((node) => node.textContent === name),
    closeControl, { timeout: 5000 });
  return copy;
}

// The canvas's pixels, one device pixel each, as the page shows them (sent over as a PNG, which
// is far quicker than a list of numbers).
async function canvasPixels(page) {
  const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
  return decodePng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

function pixelAt(picture, x, y) {
  const at = (y * picture.width + x) * 4;
  return [...picture.pixels.subarray(at, at + 4)];
}

// The share of pixels that differ by more than a rounding step in any channel.
function difference(left, right) {
  if (left.width !== right.width || left.height !== right.height) return 1;
  let differing = 0;
  for (let i = 0; i < left.pixels.length; i += 4) {
    for (let c = 0; c < 4; c += 1) {
      if (Math.abs(left.pixels[i + c] - right.pixels[i + c]) > 2) {
        differing += 1;
        break;
      }
    }
  }
  return differing / (left.pixels.length / 4);
}

async function storedValue(page, key) {
  return page.evaluate((name) => {
    const slot = localStorage.getItem(name + "#current");
    const text = slot && localStorage.getItem(name + "#" + slot);
    return text ? JSON.parse(text) : null;
  }, key);
}

const storedSettings = (page) => storedValue(page, storageKey);

// The share of a verse's pixels on the canvas in the light look's blue highlight (#C9DEF5).
async function highlightedShare(page, prefix) {
  const verse = (await mirror(page)).items.find((entry) => entry.name.startsWith(prefix));
  const picture = await canvasPixels(page);
  const scale = picture.width / page.viewportSize().width;
  const x0 = Math.max(0, Math.round(verse.x * scale));
  const y0 = Math.max(0, Math.round(verse.y * scale));
  const x1 = Math.min(picture.width, Math.round((verse.x + verse.width) * scale));
  const y1 = Math.min(picture.height, Math.round((verse.y + verse.height) * scale));
  let blue = 0;
  for (let y = y0; y < y1; y += 1) {
    for (let x = x0; x < x1; x += 1) {
      const [r, g, b] = pixelAt(picture, x, y);
      if (Math.abs(r - 0xc9) <= 2 && Math.abs(g - 0xde) <= 2 && Math.abs(b - 0xf5) <= 2) blue += 1;
    }
  }
  return blue / Math.max(1, (x1 - x0) * (y1 - y0));
}

// The main thread's time per frame while the page shows a still screen, from Chromium's own
// counters: the script time (the program's frames) and all the tasks (the browser's painting
// included).
async function idleFrameCost(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  const metrics = async () =>
    Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  const frames = await page.evaluate(() => new Promise((done) => {
    let count = 0;
    const start = performance.now();
    const next = () => {
      count += 1;
      if (performance.now() - start < 2000) requestAnimationFrame(next);
      else done(count);
    };
    requestAnimationFrame(next);
  }));
  const after = await metrics();
  await cdp.detach();
  return {
    frames,
    script: ((after.ScriptDuration - before.ScriptDuration) * 1000) / frames,
    task: ((after.TaskDuration - before.TaskDuration) * 1000) / frames,
  };
}

// The launch picture: shown from the first paint while the program is held back, with the page's
// own colour around the content; then the program's first picture, put whole over it, which
// differs from it only where the program's glyph edges and round ends fall on pixels otherwise
// than the browser's (a share of a percent); and the launch picture gone once that is put.
async function checkLaunchPicture(browser, address) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      window.firstPut ??= { url: this.canvas.toDataURL("image/png"), width: args[0].width, height: args[0].height };
    };
  });
  let release;
  const held = new Promise((done) => { release = done; });
  await page.route(/genesis\.[0-9a-f]+\.wasm$/, async (route) => {
    await held;
    await route.continue();
  });
  try {
    await page.goto(address);
    await page.waitForFunction(() => window.genesisLaunchPicture, null, { timeout: 10000 });
    const shown = decodePng(await page.screenshot());
    check(pixelAt(shown, 0, 0).join() === "24,24,27,255" &&
          pixelAt(shown, 0, shown.height - 1).join() === "24,24,27,255",
          "before the program starts, the launch picture shows, with the page's own colour around it");
    release();
    await page.waitForFunction(() => window.genesisFirstPicture, null, { timeout: 20000 });
    const put = await page.evaluate(() => window.firstPut);
    const first = decodePng(Buffer.from(put.url.slice(put.url.indexOf(",") + 1), "base64"));
    const top = Math.floor((shown.height - first.height) / 2);
    const content = { width: first.width, height: first.height,
                      pixels: shown.pixels.subarray(top * shown.width * 4, (top + first.height) * shown.width * 4) };
    const blank = { width: first.width, height: first.height, pixels: Buffer.alloc(first.pixels.length) };
    for (let at = 0; at < blank.pixels.length; at += 4) blank.pixels.set(pixelAt(first, 0, 0), at);
    const apart = difference(content, first);
    console.log(`measure: the launch picture differs from the program's first in ${(apart * 100).toFixed(2)} % of pixels`);
    check(shown.width === first.width && apart < 0.015 && difference(blank, first) > 0.02,
          "the program's first picture, put whole over it, is the launch picture but for edges");
    check(await page.evaluate(() => window.genesisLaunchPicture < window.genesisFirstPicture &&
                                    document.getElementById("launch") === null),
          "the launch picture shows first, and is gone once the program's picture is put");
  } finally {
    release();
    await context.close();
  }
}

// --- the run -------------------------------------------------------------------------------------

const [nativeHome, nativeChapter3] = nativePictures(
  "wait 12\nshot SHOTS/home.png\ntap Button3\nframes 40\nshot SHOTS/chapter3.png\n", ["home.png", "chapter3.png"]);

const server = await serve(site, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu"],
});
const consoleLines = [];
try {
  const context = await browser.newContext({
    viewport: { width: 400, height: 720 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const page = await context.newPage();
  page.on("console", (line) => consoleLines.push(`${line.type()}: ${line.text()}`));
  page.on("pageerror", (error) => consoleLines.push(`page error: ${error.message}`));

  await checkLaunchPicture(browser, address);

  // Splash.
  await page.goto(address);
  await waitForScreen(page, "splash", 5000);
  const loaded = await page.evaluate(() => window.genesisFirstPicture);
  console.log(`measure: first picture ${Math.round(loaded)} ms after the navigation started`);
  const splash = await canvasPixels(page);
  check(splash.width === 800 && splash.height === 1440, "the canvas has one pixel per device pixel (800 x 1440)");
  check(!/user-scalable=no|maximum-scale/.test(await page.locator("meta[name=viewport]").getAttribute("content")),
        "the page allows zoom");
  const splashCopy = await mirror(page);
  check(splashCopy.items.some((entry) => entry.name === "Gênesis"), "the splash's title is in the accessible copy");
  await page.screenshot({ path: join(shots, "splash.png") });

  // Home, once the app-open ad is closed: the same picture as the native program's.
  await waitForScreen(page, "inicio");
  await waitForText(page, closeControl, 10000);
  await page.screenshot({ path: join(shots, "app-open-ad.png") });
  const adCopy = await closeAd(page);
  check(adCopy.items.some((entry) => entry.role === "button" && entry.name === "Anúncio de abertura: Saiba mais") &&
        !adCopy.items.some((entry) => entry.name === "Continuar leitura"),
        "the app-open ad is up on the home screen, and alone in the accessible copy");
  await page.waitForTimeout(500);
  const idle = await idleFrameCost(context, page);
  console.log(`measure: an idle frame of the home screen takes ${idle.script.toFixed(3)} ms of script and ` +
              `${idle.task.toFixed(3)} ms of main-thread tasks in all (${idle.frames} frames)`);
  check(difference(await canvasPixels(page), nativeHome) < 0.001, "the home screen is the native program's picture");
  const home = await mirror(page);
  const chapterButtons = home.items.filter((entry) => entry.role === "button" && /^\d+$/.test(entry.name));
  check(chapterButtons.length === 50 && chapterButtons[2].name === "3", "the copy has the 50 chapter buttons in order");
  check(home.items.some((entry) => entry.name === "Menu" && entry.role === "button"),
        "an icon button is named by its spoken name");
  await page.screenshot({ path: join(shots, "home.png") });

  // Chapter 3, by touch.
  await touch(page, "3");
  await waitForScreen(page, "pagina1");
  await waitForText(page, "Gênesis 3");
  await page.waitForTimeout(300);
  const chapter3 = await canvasPixels(page);
  check(difference(chapter3, nativeChapter3) < 0.001, "chapter 3 is the native program's picture");
  check(JSON.stringify(pixelAt(chapter3, 400, 720)) === JSON.stringify(pixelAt(nativeChapter3, 400, 720)) &&
        JSON.stringify(pixelAt(chapter3, 10, 10)) === JSON.stringify(pixelAt(nativeChapter3, 10, 10)),
        "pixels in the column and in the corner match the native picture");
  let reading = await mirror(page);
  const texts = reading.items.map((entry) => entry.name);
  const heading = texts.indexOf("Gênesis 3");
  check(heading >= 0 && texts[heading + 1].startsWith("1 ") && texts[heading + 2].startsWith("2 ") &&
        texts.slice(heading + 1).filter((text) => /^\d+ /.test(text)).length === 24,
        "the copy reads the heading, then the 24 verses of chapter 3 in order");
  const verseRoles = new Set(reading.items.filter((entry) => /^\d+ /.test(entry.name)).map((entry) => entry.role));
  check(reading.items[heading].role === "heading" && verseRoles.size === 1 && verseRoles.has("text"),
        "the chapter heading is a heading and the verses are text");
  const announced = async () => page.evaluate(() => ({
    live: document.getElementById("announce").textContent,
    focus: document.activeElement.tagName + ":" + document.activeElement.textContent,
  }));
  let told = await announced();
  check(told.live === "Gênesis 3" && told.focus === "H1:Gênesis 3",
        `the chapter opened is announced and its heading has the focus (${JSON.stringify(told)})`);
  const objectNames = /^(Button|Panel|Text|Input|Campo|Icone)[A-Za-z0-9]*$/;
  check(!reading.items.some((entry) => objectNames.test(entry.name)), "no element of the copy is named by its object");
  check(await page.evaluate(() => [...document.querySelectorAll("input, [role=textbox]")].every((field) =>
    field.closest("[aria-hidden=true]") || field.value.trim() || field.getAttribute("aria-label") || field.textContent)),
        "no unnamed empty text box is left on the page");

  // A scrolled column moves the copy's elements with it, each with its words and size.
  const verse5 = async () => (await mirror(page)).items.find((entry) => entry.name.startsWith("5 "));
  const unscrolled = await verse5();
  await page.mouse.move(unscrolled.x + unscrolled.width / 2, unscrolled.y + 5);
  await page.mouse.wheel(0, 200);
  await page.waitForTimeout(400);
  const scrolled = await verse5();
  await page.mouse.wheel(0, -200);
  await page.waitForTimeout(400);
  const back = await verse5();
  check(scrolled.y < unscrolled.y - 20 && scrolled.name === unscrolled.name && scrolled.height === unscrolled.height &&
        Math.abs(back.y - unscrolled.y) < 1,
        `the copy's verses follow the column as it scrolls and back (y ${unscrolled.y} → ${scrolled.y} → ${back.y})`);

  // A canvas that the browser gives back blank (a lost context restored) takes the whole picture.
  const restored = await page.evaluate(async () => {
    const blit = window.GenesisPage.blit;
    const puts = [];
    window.GenesisPage.blit = (...args) => {
      puts.push(args.slice(3, 7));
      blit(...args);
    };
    const canvas = document.getElementById("screen");
    canvas.dispatchEvent(new Event("contextrestored"));
    await new Promise((done) => setTimeout(done, 500));
    window.GenesisPage.blit = blit;
    return { puts, width: canvas.width, height: canvas.height };
  });
  check(restored.puts.some(([x, y, w, h]) => x === 0 && y === 0 && w === restored.width && h === restored.height),
        `a restored canvas is given the whole picture again (${JSON.stringify(restored.puts)})`);
  await page.screenshot({ path: join(shots, "chapter3.png") });

  // Sharing verses: through the browser's share function where there is one...
  const shareVerses = async (prefixes) => {
    await touch(page, "Escolher versículos para compartilhar");
    await page.waitForTimeout(200);
    // (the selection bar's count, "0 Seleccionado", is text)
    const choosing = (await mirror(page)).items.filter((entry) => /^\d+ /.test(entry.name) &&
                                                                  !entry.name.endsWith("Seleccionado"));
    check(choosing.length > 0 && choosing.every((entry) => entry.role === "button"),
          `while verses are being chosen they are buttons (${choosing.length} verses, roles ` +
          `${[...new Set(choosing.map((entry) => entry.role))]})`);
    for (const prefix of prefixes) {
      const verse = (await mirror(page)).items.find((entry) => entry.name.startsWith(prefix));
      await page.touchscreen.tap(verse.x + verse.width / 2, verse.y + Math.min(verse.height / 2, 20));
      await page.waitForTimeout(100);
    }
    await touch(page, "Compartilhar os versículos escolhidos");
  };
  await page.evaluate(() => {
    navigator.share = (data) => {
      window.sharedByBrowser = data;
      return Promise.resolve();
    };
  });
  await shareVerses(["4 ", "2 "]);
  const byBrowser = await (await page.waitForFunction(() => window.sharedByBrowser, null, { timeout: 5000 }))
    .jsonValue();
  check(byBrowser.text.startsWith("4 Então a serpente") && byBrowser.text.includes("\n2 E a mulher") &&
        byBrowser.text.endsWith("Gênesis 3\n"),
        "verses 4 and 2 go to the browser's share function, heading last");
  // ...and through the app's own share sheet, with its copy button, where there is none.
  await page.evaluate(() => { delete navigator.share; });
  await shareVerses(["1 "]);
  await waitForText(page, "Copiar");
  const panel = await mirror(page);
  check(panel.items.some((entry) => entry.name === "Compartilhar") &&
        panel.items.some((entry) => entry.name.startsWith("1 Porém a serpente")) &&
        panel.items.some((entry) => entry.name === "Fechar" && entry.role === "button"),
        "without a share function the share sheet is up, and the copy holds only the sheet");
  await page.screenshot({ path: join(shots, "share-sheet.png") });
  await page.evaluate(() => [...document.querySelectorAll("#mirror button")]
    .find((node) => node.textContent === "Copiar").click());
  await waitForText(page, "Copiado");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(copied.startsWith("1 Porém a serpente") && copied.includes("Gênesis 3"),
        "the sheet's Copiar puts the verses on the browser's clipboard");
  await touch(page, "Fechar");
  await waitForText(page, "Gênesis 3");
  check(!(await mirror(page)).items.some((entry) => entry.name === "Copiar"), "Fechar closes the share sheet");

  // A font change makes the verses taller.
  const verse1 = async () => (await mirror(page)).items.find((entry) => entry.name.startsWith("1 ")).height;
  const before = await verse1();
  await touch(page, "Tamanho da letra");
  await page.waitForFunction(
    (height) => [...document.getElementById("mirror").children]
      .some((node) => node.textContent.startsWith("1 ") && node.getBoundingClientRect().height > height),
    before, { timeout: 5000 });
  const larger = await verse1();
  check(larger > before, `the font change makes verse 1 taller (${before} -> ${larger} CSS pixels)`);

  // The next chapter, by the keyboard's Right arrow (the design's shortcut).
  await page.keyboard.press("ArrowRight");
  await waitForText(page, "Gênesis 4");
  check(true, "the Right arrow steps to chapter 4");
  told = await announced();
  check(told.live === "Gênesis 4" && told.focus === "H1:Gênesis 4",
        `the chapter stepped to is announced and its heading has the focus (${JSON.stringify(told)})`);
  await page.waitForTimeout(300);
  const fontInChapter4 = await verse1();

  // The bookmark, pressed through the accessible copy as a screen reader would.
  await page.evaluate(() => [...document.querySelectorAll("#mirror button")]
    .find((node) => node.textContent === "Marcar este lugar").click());
  await page.waitForFunction((key) => localStorage.getItem(key + "#current") !== null, storageKey, { timeout: 5000 });
  const stored = await storedSettings(page);
  check(stored && stored.ints.capitulo === 3 && stored.ints.fonte > 40 && typeof stored.floats.versiculo === "number",
        `the bookmark is stored: ${JSON.stringify(stored)}`);
  await page.screenshot({ path: join(shots, "chapter4.png") });

  // Verses 1 and 3 highlighted in blue: the marks go to the storage, in slots as the settings do.
  await touch(page, "Escolher versículos para compartilhar");
  await page.waitForTimeout(200);
  for (const prefix of ["1 ", "3 "]) {
    const verse = (await mirror(page)).items.find((entry) => entry.name.startsWith(prefix));
    await page.touchscreen.tap(verse.x + verse.width / 2, verse.y + Math.min(verse.height / 2, 20));
    await page.waitForTimeout(100);
  }
  await touch(page, "Destacar os versículos escolhidos");
  await waitForText(page, "Destaque azul");
  await touch(page, "Destaque azul");
  await page.waitForFunction((key) => localStorage.getItem(key + "#current") !== null, marksKey, { timeout: 5000 });
  const storedMarks = await storedValue(page, marksKey);
  check(storedMarks && storedMarks.format === "genesis-marks" &&
        JSON.stringify(storedMarks.marks.map((m) => [m.chapter, m.verse, m.colour])) === "[[4,1,2],[4,3,2]]",
        `the highlights are stored: ${JSON.stringify(storedMarks)}`);
  await page.waitForTimeout(300);
  const highlightedBefore = await highlightedShare(page, "1 ");
  check(highlightedBefore > 0.3 && (await highlightedShare(page, "2 ")) === 0,
        `verse 1 is drawn on the highlight and verse 2 is not (${highlightedBefore.toFixed(2)} of verse 1 is blue)`);

  // Reload and restore.
  await page.reload();
  await waitForScreen(page, "splash", 5000);
  await waitForScreen(page, "inicio");
  await closeAd(page);
  await touch(page, "Continuar leitura");
  await waitForScreen(page, "pagina1");
  await waitForText(page, "Gênesis 4");
  await page.waitForTimeout(300);
  check(Math.abs((await verse1()) - fontInChapter4) < 0.5, "the restore brings back chapter 4 at the larger font");
  const highlightedAfter = await highlightedShare(page, "1 ");
  check(Math.abs(highlightedAfter - highlightedBefore) < 0.02 && (await highlightedShare(page, "3 ")) > 0.3,
        `the highlights of verses 1 and 3 come back with the reload (${highlightedAfter.toFixed(2)} of verse 1)`);
  await page.screenshot({ path: join(shots, "restored.png") });

  // The page hidden and shown again is the app's trip to the background and back: the second
  // app-open controller shows its ad on the return.
  const visibility = (hidden) => page.evaluate((isHidden) => {
    Object.defineProperty(document, "hidden", { value: isHidden, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: isHidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await visibility(true);
  await page.waitForTimeout(300);
  await visibility(false);
  await closeAd(page);
  check(true, "the page shown again brings the app-open ad of the return to the foreground");
  await waitForText(page, "Gênesis 4");

  // The go-to field: its tap gives the hidden text field the keyboard; typed text reaches it.
  await touch(page, "Ir para um capítulo");
  await page.waitForTimeout(200);
  const field = (await mirror(page)).items.find((entry) => entry.role === "textbox");
  check(field !== undefined, "the go-to field is in the accessible copy as a text box");
  await page.touchscreen.tap(field.x + field.width / 2, field.y + field.height / 2);
  check(await page.evaluate(() => document.activeElement.id === "typing"),
        "tapping the go-to field focuses the page's text field (a phone's keyboard comes up)");
  await page.keyboard.type("12");
  await waitForText(page, "12");
  await page.screenshot({ path: join(shots, "goto.png") });
  await touch(page, "Ir");
  await waitForText(page, "Gênesis 12");
  check(await page.evaluate(() => document.activeElement.id !== "typing"), "the keyboard goes once the field is left");
  reading = await mirror(page);
  check(reading.items.some((entry) => entry.name === "Gênesis 12"), "the go-to field opens chapter 12");

  // Odd text pasted into the go-to field is taken as the native program takes it.
  const odd = "4\u0663\u{1F600}x 7";
  const nativeField = nativeEvents(
    `wait 9\ntap Button1\nframes 10\ntap Buttonprocurar\nframes 5\ntap InputField\nframes 2\ntype ${odd}\n` +
    "frames 2\ninspect InputField\n").find((event) => event.event === "inspect").widgets.text_field.text;
  await touch(page, "Ir para um capítulo");
  await page.waitForTimeout(200);
  const again = (await mirror(page)).items.find((entry) => entry.role === "textbox");
  await page.touchscreen.tap(again.x + again.width / 2, again.y + again.height / 2);
  await page.keyboard.insertText(odd);
  await waitForText(page, nativeField);
  check(true, `pasted odd text shows in the field as natively: "${nativeField}"`);
  await touch(page, "Ir");
  await page.waitForTimeout(300);
  check((await mirror(page)).items.some((entry) => entry.name === "Gênesis 12"),
        "the odd text opens no chapter and the page runs on");

  // The back key: Escape and the browser's back both lead home.
  await page.keyboard.press("Escape");
  await waitForScreen(page, "inicio", 5000);
  check(true, "Escape goes back to the home screen");
  await touch(page, "1");
  await waitForScreen(page, "pagina1");
  await page.goBack();
  await waitForScreen(page, "inicio", 5000);
  check(page.url() === address, "the browser's back is the back key and the page stays");
  // The back key on the home screen quits the app: the page goes back to where the reader came
  // from (here the tab's blank page), and so does the back gesture there.
  await page.keyboard.press("Escape");
  await page.waitForURL("about:blank", { timeout: 5000 });
  check(true, "the back key on the home screen goes back to the page the reader came from");
  const previousPage = "data:text/html,<title>before</title>";
  await page.goto(previousPage);
  await page.goto(address);
  await waitForScreen(page, "inicio");
  await closeAd(page);
  await page.goBack();
  await page.waitForURL(previousPage, { timeout: 5000 });
  check(true, "the back gesture on the home screen goes back to the page the reader came from");

  // A tab that opened on the reader has nowhere to go back to: the app starts again at its splash.
  const [firstPage] = await Promise.all([context.waitForEvent("page"),
                                         page.evaluate((url) => { window.open(url); }, address)]);
  await waitForScreen(firstPage, "inicio");
  await closeAd(firstPage);
  await firstPage.keyboard.press("Escape");
  await waitForScreen(firstPage, "splash", 5000);
  await waitForScreen(firstPage, "inicio");
  check(firstPage.url() === address && (await firstPage.locator("#notice").isHidden()),
        "the back key on the home screen of a tab's first page starts the app again at its splash");
  await firstPage.close();

  // Storage lost: the page keeps running and says so once.
  const privatePage = await context.newPage();
  const privateLines = [];
  privatePage.on("console", (line) => privateLines.push(line.text()));
  await privatePage.addInitScript(() => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } });
  });
  await privatePage.goto(address);
  await waitForScreen(privatePage, "splash", 5000);
  check(privateLines.some((line) => line.includes("storage is not available")),
        "a page without storage runs on and says so on the console");
  await privatePage.close();

  // Damaged stored marks move aside once, under a key of their own, and the app starts with none;
  // the next load finds nothing to complain of.
  {
    const marksPage = await context.newPage();
    const lines = [];
    marksPage.on("console", (line) => lines.push(line.text()));
    const damaged = "{\"format\": \"genesis-marks\", \"version\": 1, \"marks\": [{\"chap";
    await marksPage.addInitScript(([key, text]) => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.clear();
      localStorage.setItem(key + "#a", text);
      localStorage.setItem(key + "#current", "a");
    }, [marksKey, damaged]);
    await marksPage.goto(address);
    await waitForScreen(marksPage, "splash", 5000);
    const aside = await marksPage.evaluate((key) => Object.keys(localStorage)
      .filter((name) => name.startsWith(key + ".damaged-") && name.endsWith("#a"))
      .map((name) => localStorage.getItem(name)), marksKey);
    check(aside.length === 1 && aside[0] === damaged && (await storedValue(marksPage, marksKey)) === null,
          "damaged stored marks are kept aside under their own key, once, and leave their own key");
    check(lines.filter((line) => line.includes("marks file") && line.includes("starts with no marks")).length === 1,
          "one console line says the marks were set aside and the app starts with none");
    lines.length = 0;
    await marksPage.reload();
    await waitForScreen(marksPage, "splash", 5000);
    await marksPage.waitForTimeout(300);
    check(!lines.some((line) => line.includes("marks file")) &&
          (await marksPage.evaluate((key) => Object.keys(localStorage)
            .filter((name) => name.startsWith(key + ".damaged-")).length, marksKey)) === 2,
          "the next load is clean and sets nothing more aside");
    await marksPage.close();
  }

  // Exportar and Importar at the foot of the list of marks, on a phone (390 x 844, three device
  // pixels, touch) with its CPU slowed four times and a slow network: the download is the stored
  // marks file; a picked file merges into the stored marks and the open list shows it at once; a
  // file that is not a marks file is refused on the screen and changes nothing.
  {
    const filesContext = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const filesPage = await filesContext.newPage();
    filesPage.on("console", (line) => consoleLines.push(`${line.type()}: ${line.text()}`));
    const cdp = await filesContext.newCDPSession(filesPage);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
    const seeded = { format: "genesis-marks", version: 1,
                     marks: [{ chapter: 3, verse: 15, colour: 1, note: "", time: 10 }] };
    await filesPage.addInitScript(([key, text]) => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.clear();
      localStorage.setItem(key + "#a", text);
      localStorage.setItem(key + "#current", "a");
    }, [marksKey, JSON.stringify(seeded)]);
    await filesPage.goto(address);
    await waitForScreen(filesPage, "inicio", 60000);
    await closeAd(filesPage);
    await touch(filesPage, "Menu");
    await waitForText(filesPage, "Marcas");
    await filesPage.waitForTimeout(800);
    await touch(filesPage, "Marcas");
    await waitForText(filesPage, "Exportar as marcas para um arquivo");
    await filesPage.waitForTimeout(500);
    await filesPage.screenshot({ path: join(shots, "marks-foot.png") });

    const [download] = await Promise.all([filesPage.waitForEvent("download", { timeout: 10000 }),
                                          touch(filesPage, "Exportar as marcas para um arquivo")]);
    const exported = JSON.parse(readFileSync(await download.path(), "utf8"));
    check(download.suggestedFilename() === "marcas.json" &&
          JSON.stringify(exported.marks.map((m) => [m.chapter, m.verse, m.colour, m.note, m.time])) ===
            "[[3,15,1,\"\",10]]" && exported.format === "genesis-marks" && exported.version === 1,
          `Exportar downloads the stored marks as marcas.json (${JSON.stringify(exported)})`);
    await waitForText(filesPage, "Exportado: 1 versículo em marcas.json");

    const importFile = async (name, bytes) => {
      const [chooser] = await Promise.all([filesPage.waitForEvent("filechooser", { timeout: 10000 }),
                                           touch(filesPage, "Importar marcas de um arquivo")]);
      await chooser.setFiles({ name, mimeType: "application/json", buffer: Buffer.from(bytes) });
    };
    const taken = { format: "genesis-marks", version: 1, marks: [
      { chapter: 1, verse: 1, colour: null, note: "No princípio", time: 5 },
      { chapter: 3, verse: 15, colour: 2, note: "", time: 20 }] };
    await importFile("telefone.json", JSON.stringify(taken));
    await waitForText(filesPage, "De telefone.json: 1 novo, 1 alterado, 0 como estavam", 10000);
    await waitForText(filesPage, "2 versículos");
    const merged = await storedValue(filesPage, marksKey);
    check(JSON.stringify(merged.marks.map((m) => [m.chapter, m.verse, m.colour, m.note])) ===
          "[[1,1,null,\"No princípio\"],[3,15,2,\"\"]]",
          "Importar merges the picked file into the stored marks, and the open list shows both");
    await filesPage.waitForTimeout(500);
    await filesPage.screenshot({ path: join(shots, "marks-imported.png") });

    const before = await filesPage.evaluate((key) => JSON.stringify(Object.entries(localStorage)
      .filter(([name]) => name.startsWith(key))), marksKey);
    await importFile("foto.jpg", Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x4a, 0x46, 0x49, 0x46]));
    await waitForText(filesPage, "Arquivo recusado: foto.jpg não é um arquivo de marcas.", 10000);
    const after = await filesPage.evaluate((key) => JSON.stringify(Object.entries(localStorage)
      .filter(([name]) => name.startsWith(key))), marksKey);
    check(after === before, "a file that is not a marks file is refused on the screen and the stored marks stay");
    await filesPage.waitForTimeout(500);
    await filesPage.screenshot({ path: join(shots, "marks-refused.png") });
    await filesContext.close();
  }

  // A damaged stored bookmark moves aside once, under a key of its own, and the app starts afresh:
  // the next load finds nothing to complain of. Cases: a small damaged value; one of 3 MB, whose
  // copy beside it would pass the quota; and a copy that the storage refuses, which is dropped
  // with one line.
  const damagedCases = [
    ["a damaged value", "{\"ints\": {\"capitulo\": ", false],
    ["a damaged value of 3 MB", "{" + " ".repeat(3 * 1024 * 1024), false],
    ["a damaged value whose copy is refused", "{\"ints\": ", true],
  ];
  let damagedPage = null;
  for (const [what, damaged, refused] of damagedCases) {
    if (damagedPage) await damagedPage.close();
    damagedPage = await context.newPage();
    const lines = [];
    damagedPage.on("console", (line) => lines.push(line.text()));
    await damagedPage.addInitScript(([key, text, refuse]) => {
      if (refuse) {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (name, value) {
          if (name.includes(".damaged-")) throw new DOMException("full", "QuotaExceededError");
          return setItem.call(this, name, value);
        };
      }
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.clear();
      localStorage.setItem(key + "#a", text);
      localStorage.setItem(key + "#current", "a");
    }, [storageKey, damaged, refused]);
    await damagedPage.goto(address);
    await waitForScreen(damagedPage, "splash", 5000);
    const stored = await damagedPage.evaluate((key) => Object.keys(localStorage).map((name) =>
      [name, name.startsWith(key + ".damaged-") ? localStorage.getItem(name) : null]), storageKey);
    const asideCopies = stored.filter(([name, text]) => name.endsWith("#a") && text !== null);
    check(refused ? asideCopies.length === 0 : asideCopies.length === 1 && asideCopies[0][1] === damaged,
          what + ": " + (refused ? "no copy is kept" : "the damaged value is kept aside under its own key, once"));
    const own = await damagedPage.evaluate((key) => [localStorage.getItem(key + "#a"), localStorage.getItem(key + "#b")],
                                           storageKey);
    check(!own.includes(damaged), what + ": the damaged value is gone from its own key");
    check(lines.filter((line) => line.includes("does not fit")).length === (refused ? 1 : 0) &&
          !lines.some((line) => line.includes("storage is not available")),
          what + ": " + (refused ? "one line says the copy was dropped" : "nothing says the storage is full"));
    const asideKeys = async () => damagedPage.evaluate((key) =>
      Object.keys(localStorage).filter((name) => name.startsWith(key + ".damaged-")).length, storageKey);
    const before = await asideKeys();
    lines.length = 0;
    await damagedPage.reload();
    await waitForScreen(damagedPage, "splash", 5000);
    const after = await asideKeys();
    check(!lines.some((line) => line.includes("settings file")) && after === before,
          what + ": the next load is clean and sets nothing more aside (" + before + " keys aside, then " + after + ")");
  }

  // Rating the app asks for the store app, which a browser has not: logged and dropped.
  const damagedLines = [];
  damagedPage.on("console", (line) => damagedLines.push(line.text()));
  await waitForScreen(damagedPage, "inicio");
  await closeAd(damagedPage);
  await touch(damagedPage, "Menu");
  await waitForText(damagedPage, "Avaliar o app");
  await damagedPage.waitForTimeout(500);
  const withMenu = await mirror(damagedPage);
  check(!withMenu.items.some((entry) => entry.name === "Continuar leitura" || entry.name === "12") &&
        withMenu.items.some((entry) => entry.name === "Fechar o menu" && entry.role === "button"),
        "with the side menu open the copy leaves out what it covers and offers to close it");
  await touch(damagedPage, "Buscar no livro");
  await waitForText(damagedPage, "Fechar a busca");
  const searchCopy = await mirror(damagedPage);
  check(!searchCopy.items.some((entry) => /^(Button|Campo)/.test(entry.name)) &&
        searchCopy.items.some((entry) => entry.role === "textbox" && entry.name.length > 0),
        "the search panel's close control and its field have names a reader can say");
  await damagedPage.evaluate(() => [...document.querySelectorAll("#mirror button")]
    .find((node) => node.textContent === "Fechar a busca").click());
  await waitForText(damagedPage, "Fechar o menu");
  await damagedPage.evaluate(() => [...document.querySelectorAll("#mirror button")]
    .find((node) => node.textContent === "Fechar o menu").click());
  await waitForText(damagedPage, "Continuar leitura");
  check(true, "the copy's close button puts the side menu away");
  await touch(damagedPage, "Menu");
  await waitForText(damagedPage, "Avaliar o app");
  await damagedPage.waitForTimeout(500);
  await touch(damagedPage, "Avaliar o app");
  await damagedPage.waitForTimeout(300);
  check(damagedLines.some((line) => line.includes("dropped market://details?id=")),
        "the store address is logged and dropped");
  await damagedPage.close();

  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

  // A phone's page that grows taller with the content's size unchanged (its address bar going
  // away) shows the content again where it now lies, the new rows above it in the letterbox's colour.
  {
    const tallerContext = await browser.newContext(phone);
    const tallerPage = await tallerContext.newPage();
    await tallerPage.goto(address);
    await waitForScreen(tallerPage, "splash", 5000);
    const placedAt = (offset) => tallerPage.waitForFunction((position) =>
      document.getElementById("screen").style.objectPosition === position, `0px ${offset}px`, { timeout: 5000 })
      .then(() => true, () => false);
    const before = await placedAt(71);
    const title = await canvasPixels(tallerPage);
    await tallerPage.setViewportSize({ width: 390, height: 880 });
    const moved = await placedAt(89);
    // At the left edge, where the banner that comes in at the top never reaches.
    const strip = decodePng(await tallerPage.screenshot({ clip: { x: 5, y: 0, width: 1, height: 100 } }));
    const near = (a, b) => a.every((value, i) => Math.abs(value - b[i]) <= 2);
    check(before && moved && near(pixelAt(strip, 0, 3 * 88), [24, 24, 27, 255]) &&
          near(pixelAt(strip, 0, 3 * 90), pixelAt(title, 15, 3)),
          "a taller page with the same content shows the content anew, lower, over the letterbox");
    await tallerContext.close();
  }

  // After the first visit the service worker keeps the build's files: the page opens with no
  // network, and a kept file that was damaged is fetched again instead of served.
  const offlineContext = await browser.newContext(phone);
  const offlinePage = await offlineContext.newPage();
  offlinePage.on("console", (line) => consoleLines.push(`${line.type()}: ${line.text()}`));
  await offlinePage.goto(address);
  await offlinePage.evaluate(() => navigator.serviceWorker.ready);
  const program = /\/genesis\.[0-9a-f]{10}\.js$/.source;
  await offlinePage.evaluate(async (pattern) => {
    const cache = await caches.open((await caches.keys()).find((name) => name.startsWith("genesis-")));
    const key = (await cache.keys()).find((entry) => new RegExp(pattern).test(entry.url));
    await cache.put(key, new Response("damaged();", { headers: { "Content-Type": "text/javascript" } }));
  }, program);
  await offlinePage.reload();
  await waitForScreen(offlinePage, "splash", 5000);
  const keptAgain = await offlinePage.evaluate(async (pattern) => {
    const cache = await caches.open((await caches.keys()).find((name) => name.startsWith("genesis-")));
    const key = (await cache.keys()).find((entry) => new RegExp(pattern).test(entry.url));
    return (await (await cache.match(key)).text()).length;
  }, program);
  check(keptAgain > 1000, "a damaged kept file is fetched again and kept whole, and the page opens");
  await offlineContext.setOffline(true);
  await offlinePage.reload();
  await waitForScreen(offlinePage, "splash", 5000);
  await offlinePage.screenshot({ path: join(shots, "offline.png") });
  check(true, "with no network the page opens from the files the service worker kept");
  await offlineContext.close();

  // A new build replaces the old one at the next visit, whole, and is what opens offline after.
  if (built) {
    const newer = mkdtempSync(join(tmpdir(), "genesis-newer-build-"));
    cpSync(built, join(newer, "built"), { recursive: true });
    const edit = (name, change) => writeFileSync(join(newer, "built", name),
                                                 change(readFileSync(join(newer, "built", name), "utf8")));
    edit("index.html", (text) => text.replace("<title>Gênesis</title>", "<title>Gênesis, nova</title>"));
    edit("genesis-page.js", (text) => `window.genesisBuild = "nova";\n${text}`);
    publish(join(newer, "built"), join(newer, "site"));
    let versionServer = await serve(site, 0);
    const versionPort = versionServer.address().port;
    const versionAddress = `http://127.0.0.1:${versionPort}/`;
    const versionContext = await browser.newContext(phone);
    const versionPage = await versionContext.newPage();
    versionPage.on("console", (line) => consoleLines.push(`${line.type()}: ${line.text()}`));
    await versionPage.goto(versionAddress);
    await versionPage.evaluate(() => navigator.serviceWorker.ready);
    versionServer.close();
    versionServer.closeAllConnections();
    versionServer = await serve(join(newer, "site"), versionPort);
    await versionPage.goto(versionAddress);
    await waitForScreen(versionPage, "splash", 10000);
    const build = () => versionPage.evaluate(() => `${document.title} ${window.genesisBuild}`);
    check((await build()) === "Gênesis, nova nova", `the next visit after a new build gets it whole (${await build()})`);
    await versionPage.waitForFunction(async () => {
      const names = (await caches.keys()).filter((cache) => cache.startsWith("genesis-"));
      if (names.length !== 1) return false;
      const kept = await (await caches.open(names[0])).match(new URL("./", location.href).href);
      return kept !== undefined && (await kept.text()).includes("window.genesisBuild = \"nova\"");
    }, null, { timeout: 15000, polling: 200 });
    await versionContext.setOffline(true);
    await versionPage.reload();
    await waitForScreen(versionPage, "splash", 10000);
    check((await build()) === "Gênesis, nova nova", "offline after it, the new build opens, and only it is kept");
    await versionContext.close();
    versionServer.close();
    rmSync(newer, { recursive: true, force: true });
  } else {
    console.log("the check of a new build is left out: no BUILT_FOLDER given");
  }

  // A service worker that cannot be registered leaves the page working online, with one line.
  const unkeptPage = await context.newPage();
  const unkeptLines = [];
  unkeptPage.on("console", (line) => unkeptLines.push(line.text()));
  await unkeptPage.addInitScript(() => {
    navigator.serviceWorker.register = () => Promise.reject(new DOMException("refused", "SecurityError"));
  });
  await unkeptPage.goto(address);
  await waitForScreen(unkeptPage, "splash", 5000);
  await unkeptPage.waitForTimeout(300);
  check(unkeptLines.filter((line) => line.includes("offline")).length === 1,
        "a service worker that cannot be registered leaves the page running, with one console line");
  await unkeptPage.close();

  // Without WebAssembly, and without scripts, the page says what it needs.
  const olderBrowsers = [
    ["without WebAssembly", () => { delete window.WebAssembly; }],
    ["without WebAssembly's exceptions", () => { WebAssembly.validate = () => false; }],
  ];
  for (const [what, older] of olderBrowsers) {
    const oldPage = await context.newPage();
    await oldPage.addInitScript(older);
    await oldPage.goto(address);
    const oldNotice = await oldPage.locator("#notice").innerText();
    check(oldNotice.includes("WebAssembly"), `a browser ${what} is told what is needed`);
    await oldPage.screenshot({ path: join(shots, "no-webassembly.png") });
    await oldPage.close();
  }
  const scriptless = await browser.newContext({ javaScriptEnabled: false, viewport: { width: 400, height: 720 } });
  const scriptlessPage = await scriptless.newPage();
  await scriptlessPage.goto(address);
  check((await scriptlessPage.locator("noscript").count()) === 1 &&
        (await scriptlessPage.content()).includes("precisa de JavaScript"),
        "a browser with scripts off is told what is needed");
  await scriptlessPage.screenshot({ path: join(shots, "no-script.png") });
  await scriptless.close();
} finally {
  await browser.close();
  server.close();
}

// Chromium tells whether the page can be installed only outside a private window, so this one
// runs in a profile of its own.
const profile = mkdtempSync(join(tmpdir(), "genesis-web-profile-"));
const installServer = await serve(site, 0);
try {
  const installContext = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const installPage = installContext.pages()[0] || (await installContext.newPage());
  await installPage.goto(`http://127.0.0.1:${installServer.address().port}/`);
  await installPage.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await installContext.newCDPSession(installPage);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  const { errors: manifestErrors } = await cdp.send("Page.getAppManifest");
  check(installabilityErrors.length === 0 && manifestErrors.length === 0,
        `Chromium can install the page (${JSON.stringify({ installabilityErrors, manifestErrors })})`);
  await installContext.close();
} finally {
  installServer.close();
  rmSync(profile, { recursive: true, force: true });
}

const errors = consoleLines.filter((line) => line.startsWith("error") || line.startsWith("page error"));
for (const line of errors) console.log(`console ${line}`);
check(errors.length === 0, "the page logged no errors");
console.log(failures === 0 ? "browser test: all checks passed" : `browser test: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
