// The page's game work per frame against the native game's, for the same 300 frames of stage 1
// self-play (seed 1), every frame drawn at 960 x 544: the page in headless Chromium (the game's
// own time inside its frame calls, halvion_web_work_ms) and the native autoplay_bench
// BM_AutoplayStage1Frames300, taken in turn, five pairs; prints each pair and the median ratio.
//   node page_ratio.mjs --page DIR --bench AUTOPLAY_BENCH --browser CHROMIUM [--pairs N]
// playwright-core must be importable (bench/page_ratio.sh sets that up).
import { spawnSync } from "node:child_process";
import { chromium } from "playwright-core";

import { servePage } from "./page_server.mjs";  // copied beside this script

const options = { pairs: "5" };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const key of ["page", "bench", "browser"]) {
  if (!options[key]) {
    console.error(`usage: page_ratio.mjs --page DIR --bench AUTOPLAY_BENCH --browser CHROMIUM [--pairs N] (no --${key})`);
    process.exit(2);
  }
}

const { server, origin } = await servePage(options.page);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const browser = await chromium.launch({ executablePath: options.browser });
const context = await browser.newContext({ viewport: { width: 960, height: 544 }, deviceScaleFactor: 1 });

// One page run of the 300 frames; its game work per frame in ms.
async function pageRun(i) {
  const page = await context.newPage();
  const query = { seed: "1", autoplay: "", stage: "1", "fixed-step": "", frames: "300", "data-dir": `/bench${i}` };
  await page.goto(`${origin}/halvion.html?${new URLSearchParams(query)}`);
  await page.waitForFunction(() => window.Module && Module.halvionExitStatus !== undefined, null, { timeout: 120000 });
  const [status, frames, workMs] = await page.evaluate(() => [
    Module.halvionExitStatus,
    Module.ccall("halvion_web_frames", "number", [], []),
    Module.ccall("halvion_web_work_ms", "number", [], []),
  ]);
  await page.close();
  if (status !== 0 || frames < 300) throw new Error(`the page's run ended with status ${status} after ${frames} frames`);
  return workMs / frames;
}

// The native figure for the same frames.
function nativeRun() {
  const run = spawnSync(options.bench, ["--benchmark_filter=BM_AutoplayStage1Frames300/", "--benchmark_format=json"], {
    encoding: "utf8",
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
    maxBuffer: 64 << 20,
  });
  if (run.status !== 0) throw new Error(`${options.bench} failed: ${run.stderr.slice(-500)}`);
  const result = JSON.parse(run.stdout).benchmarks.find((b) => b.name.startsWith("BM_AutoplayStage1Frames300"));
  return result.ms_per_frame;
}

const ratios = [];
try {
  for (let i = 0; i < Number(options.pairs); ++i) {
    const web = await pageRun(i);
    const native = nativeRun();
    ratios.push(web / native);
    console.log(`pair ${i + 1}: page ${web.toFixed(2)} ms a frame, native ${native.toFixed(2)} ms a frame, ${(web / native).toFixed(2)}x`);
  }
  console.log(`page / native game work per frame, 300 self-play frames drawn: median ${median(ratios).toFixed(2)}x ` +
    `[${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)}] over ${ratios.length} pairs`);
} finally {
  await browser.close();
  server.close();
}
