// Pictures a second while a finger drags the reading column of chapter 24 up and down, at a
// phone's size (390 × 844 CSS pixels, 3 device pixels each, touch), first as the machine runs it,
// then with the CPU slowed four times (DevTools' throttling), as a mid-range phone would be.
// Prints one line a figure: "NAME<TAB>VALUE<TAB>how many frames the browser ran".
//
//   node scroll-probe.mjs SITE_DIR      (the folder ./web --build makes)
import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

const server = await serve(process.argv[2], 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });

async function mirrorItem(page, name) {
  return page.evaluate((wanted) => {
    const node = [...document.getElementById("mirror").children].find((entry) => entry.textContent === wanted);
    if (!node) return null;
    const box = node.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }, name);
}

async function waitForItem(page, name, timeout = 15000) {
  await page.waitForFunction(
    (wanted) => [...document.getElementById("mirror").children].some((node) => node.textContent === wanted),
    name, { timeout });
}

async function touch(page, name) {
  await waitForItem(page, name);
  const at = await mirrorItem(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger on the column, moved 6 CSS pixels at every animation frame (as a phone's touch screen
// reports it), up for 30 frames, then down, for the given seconds; the touches are dispatched in
// the page, so nothing outside it paces them. Answers the frames a second in which the page put a
// picture into its canvas, and the animation frames a second that the browser ran (the most it
// could have shown on this machine).
async function drag(page, seconds) {
  return page.evaluate(async (duration) => {
    const canvas = document.querySelector("canvas");
    const touchAt = (type, y) => {
      const touch = new Touch({ identifier: 1, target: canvas, clientX: 195, clientY: y });
      const touches = type === "touchend" ? [] : [touch];
      canvas.dispatchEvent(new TouchEvent(type, { touches, targetTouches: touches, changedTouches: [touch],
                                                  bubbles: true, cancelable: true }));
    };
    const blit = window.GenesisPage.blit;
    let drew = false;
    window.GenesisPage.blit = (...args) => {
      drew = true;
      blit(...args);
    };
    let y = 560;
    let frames = 0;
    let pictures = 0;
    touchAt("touchstart", y);
    const started = performance.now();
    await new Promise((done) => {
      const step = () => {
        if (drew) pictures += 1;
        drew = false;
        if (performance.now() - started >= duration * 1000) {
          done();
          return;
        }
        y += Math.floor(frames / 30) % 2 === 0 ? -6 : 6;
        frames += 1;
        touchAt("touchmove", y);
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    });
    const elapsed = (performance.now() - started) / 1000;
    touchAt("touchend", y);
    window.GenesisPage.blit = blit;
    return { pictures: pictures / elapsed, frames: frames / elapsed };
  }, seconds);
}

const show = (name, figure) =>
  console.log(`${name}\t${figure.pictures.toFixed(1)}\tthe browser ran ${figure.frames.toFixed(1)} frames a second`);

try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(address);
  await touch(page, "Fechar o anúncio");
  await touch(page, "Continuar leitura");
  await touch(page, "Ir para um capítulo");
  await page.waitForTimeout(300);
  const field = await page.evaluate(() => {
    const node = [...document.getElementById("mirror").children].find((entry) => entry.getAttribute("role") === "textbox");
    const box = node.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
  await page.touchscreen.tap(field.x, field.y);
  await page.keyboard.type("24");
  await touch(page, "Ir");
  await waitForItem(page, "Gênesis 24");
  await page.waitForTimeout(1500);
  show("browser: pictures a second, touch drag of chapter 24", await drag(page, 5));
  await page.waitForTimeout(2000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  show("browser: the same with the CPU slowed 4 times", await drag(page, 5));
  await context.close();
} finally {
  await browser.close();
  server.close();
}
