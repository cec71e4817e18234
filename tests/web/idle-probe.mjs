// The main thread's time per second while the page shows a still screen, from Chromium's own
// counters: node idle-probe.mjs ADDRESS (the page served, e.g. by ./web).
import { chromium } from "playwright-core";
const address = process.argv[2];
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });
const context = await browser.newContext({ viewport: { width: 400, height: 720 }, deviceScaleFactor: 2 });
const page = await context.newPage();
await page.goto(address);
await page.waitForTimeout(15000);
const cdp = await context.newCDPSession(page);
await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
const before = await metrics();
await page.waitForTimeout(10000);
const after = await metrics();
console.log(`script ${((after.ScriptDuration - before.ScriptDuration) * 100).toFixed(3)} ms/s, tasks ${((after.TaskDuration - before.TaskDuration) * 100).toFixed(3)} ms/s`);
await browser.close();
