// Where a first visit's time goes until the reader's first picture: one visit in a fresh profile
// on the phone's profile, traced by Chromium (DevTools protocol), printed as a timeline in ms
// from navigation start: each file's request, response and end, and the page's main-thread tasks
// of a millisecond or more (the HTML's parsing, each script's run, the program's compile and
// start in the microtasks that follow it, the animation frames, layout and paints), then how many
// of the program's functions were compiled at their first call before the first picture.
//
//   node start-trace.mjs SITE_FOLDER [slow]     (slow: 1.6 Mbit/s, 150 ms, CPU / 4)
import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

const [site, slowText] = process.argv.slice(2);
if (!site) {
  console.error("usage: node start-trace.mjs SITE_FOLDER [slow]");
  process.exit(2);
}
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const server = await serve(site, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"],
});
const categories = ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8.wasm", "v8.execute",
                    "blink.user_timing"];
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (slowText === "slow") {
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  }
  const events = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  const done = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { traceConfig: { includedCategories: categories }, transferMode: "ReportEvents" });
  await page.goto(address);
  const picture = await page.waitForFunction(() => window.genesisFirstPicture, null, { timeout: 120000 })
    .then((handle) => handle.jsonValue());
  await page.waitForTimeout(300);
  await cdp.send("Tracing.end");
  await done;

  const navigation = events.find((event) => event.name === "navigationStart" && event.args?.data?.isLoadingMainFrame) ||
    events.find((event) => event.name === "navigationStart");
  const until = navigation.ts + picture * 1000;
  const at = (ts) => ((ts - navigation.ts) / 1000).toFixed(1).padStart(7);
  const shortUrl = (url) => (url || "").replace(address, "/");
  const urls = new Map();
  const lines = [];
  const add = (ts, text, duration) =>
    lines.push({ ts, text: `${at(ts)}${duration !== undefined ? ` +${(duration / 1000).toFixed(1)}` : ""}  ${text}` });
  // Tasks of the page's main thread of a millisecond or more, by what they did.
  const shown = new Set(["ParseHTML", "EvaluateScript", "FunctionCall", "FireAnimationFrame", "TimerFire",
                         "RunMicrotasks", "Layout", "Paint", "Commit"]);
  let lazy = { count: 0, total: 0 };
  for (const event of events) {
    if (event.ts < navigation.ts || event.ts > until + 50000) continue;
    const data = event.args?.data || {};
    if (event.name === "ResourceSendRequest") {
      urls.set(data.requestId, shortUrl(data.url));
      add(event.ts, `request ${shortUrl(data.url)}`);
    } else if (event.name === "ResourceReceiveResponse") {
      add(event.ts, `response ${urls.get(data.requestId) ?? "(a worker's)"} (${data.mimeType})`);
    } else if (event.name === "ResourceFinish") {
      add(event.ts, `finished ${urls.get(data.requestId) ?? "(a worker's)"} (${data.encodedDataLength} bytes moved)`);
    } else if (event.name === "wasm.CompileLazy" && event.ph === "X" && event.ts < until) {
      // V8 compiles a wasm function the first time it is called.
      lazy = { count: lazy.count + 1, total: lazy.total + event.dur };
    } else if (shown.has(event.name) && event.ph === "X" && event.dur >= 1000) {
      const where = data.url ? ` ${shortUrl(data.url)}` : "";
      add(event.ts, `${event.name}${where}`, event.dur);
    }
  }
  lines.sort((a, b) => a.ts - b.ts);
  for (const line of lines) console.log(line.text);
  console.log(`wasm functions compiled at their first call before the first picture: ${lazy.count}, ` +
              `${(lazy.total / 1000).toFixed(1)} ms`);
  console.log(`first picture ${picture.toFixed(1)} ms after navigation (traced, so slower than untraced)`);
} finally {
  await browser.close();
  server.close();
}
