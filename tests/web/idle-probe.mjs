// The main thread's time per second while the page shows a still screen, from Chromium's own
// counters, beside the same for an empty page whose only work is one empty timer a second (a
// still reader's frames come a second apart once it rests): what Chromium spends on any timer
// task under these counters, so the difference is the reader's own.
//
//   node idle-probe.mjs ADDRESS      (the page served, e.g. by ./web)
import { chromium } from "playwright-core";
const address = process.argv[2];
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });

async function stillCost(open) {
  const context = await browser.newContext({ viewport: { width: 400, height: 720 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await open(page);
  await page.waitForTimeout(15000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  const metrics = async () =>
    Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  await page.waitForTimeout(10000);
  const after = await metrics();
  await context.close();
  return { script: (after.ScriptDuration - before.ScriptDuration) * 100, tasks: (after.TaskDuration - before.TaskDuration) * 100 };
}

const line = (name, cost) => console.log(`${name}: script ${cost.script.toFixed(3)} ms/s, tasks ${cost.tasks.toFixed(3)} ms/s`);
const reader = await stillCost((page) => page.goto(address));
const empty = await stillCost((page) =>
  page.setContent("<!doctype html><p>still</p><script>const tick = () => setTimeout(tick, 1000); tick();</script>"));
line("the reader", reader);
line("an empty page with one timer a second", empty);
line("the reader's own", { script: reader.script - empty.script, tasks: reader.tasks - empty.tasks });
await browser.close();
