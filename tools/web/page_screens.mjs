// Screenshots of the page as a player sees it, to look at by eye (not a test): the title, the
// laboratory (reached by tapping start, as a player does) and a self-play battle, each at a
// few window sizes, written as OUT/<size>-<screen>.png. Prints what the game reports of each
// (its scene, its frame size) beside the file.
//   node page_screens.mjs --page DIR --browser CHROMIUM --out DIR [--sizes 800x600,1280x720,390x844]
// playwright-core must be importable (tools/web/page_screens.sh sets that up).
import fs from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";

import { servePage } from "./page_server.mjs";  // copied beside this script

const options = { sizes: "800x600,1280x720,390x844" };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const key of ["page", "browser", "out"]) {
  if (!options[key]) {
    console.error(`usage: page_screens.mjs --page DIR --browser CHROMIUM --out DIR [--sizes WxH,...] (no --${key})`);
    process.exit(2);
  }
}

const { server, origin } = await servePage(options.page);
fs.mkdirSync(options.out, { recursive: true });

const frames = (page) => page.evaluate(() => Module.ccall("halvion_web_frames", "number", [], []));
const scene = (page) => page.evaluate(() => Module.ccall("halvion_web_scene", "string", [], []));
// Past the loading screen: the game runs and has drawn `n` frames since `from`.
async function afterFrames(page, n, from = 0) {
  await page.waitForFunction(() => window.Module && Module.halvionRunning, null, { timeout: 60000 });
  const start = from || (await frames(page));
  await page.waitForFunction((until) => Module.ccall("halvion_web_frames", "number", [], []) >= until, start + n, { timeout: 60000 });
}
async function shoot(page, name) {
  const file = path.join(options.out, `${name}.png`);
  await page.screenshot({ path: file });
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const box = c.getBoundingClientRect();
    return `canvas ${c.width}x${c.height} shown ${Math.round(box.width)}x${Math.round(box.height)} at ${Math.round(box.left)},${Math.round(box.top)}`;
  });
  console.log(`${file}: scene ${await scene(page)}, ${canvas}`);
}

const browser = await chromium.launch({ executablePath: options.browser });
try {
  for (const size of options.sizes.split(",")) {
    const [width, height] = size.split("x").map(Number);
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: width < height });
    const page = await context.newPage();
    page.on("pageerror", (error) => console.log(`${size}: page error: ${error.message}`));
    await page.goto(`${origin}/halvion.html?seed=1&data-dir=/screens-${size}`);
    await afterFrames(page, 60);
    await shoot(page, `${size}-title`);
    // The start button: the main action button, centred at three quarters of the button frame's
    // height (the whole frame up to 4:3, a 4:3 band across the middle of a taller one).
    const box = await page.locator("#canvas").boundingBox();
    const band = Math.min(box.height, box.width * 0.75);
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2 + band / 4);
    try {
      await page.waitForFunction(() => Module.ccall("halvion_web_scene", "string", [], []).toLowerCase() === "laboratory", null, { timeout: 20000 });
      await afterFrames(page, 45);
    } catch {
      console.log(`${size}: tapping start did not open the laboratory (scene ${await scene(page)})`);
    }
    await shoot(page, `${size}-laboratory`);
    await page.close();

    const battle = await context.newPage();
    await battle.goto(`${origin}/halvion.html?seed=1&autoplay&stage=1&fixed-step&data-dir=/battle-${size}`);
    await afterFrames(battle, 240);
    await shoot(battle, `${size}-battle`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
