// The page of the game in headless Chromium, checked against the native game:
//  - the download stays within its budget;
//  - the page shows the title, and its picture matches the native game's of the same seed and
//    script (the game's own screenshot up to rounding, what the browser shows within a
//    filtering tolerance), and so does its dump;
//  - self-play battles of the same seed are the same battle, frame for frame;
//  - tapping start leads to the laboratory;
//  - a save survives a reload of the page, and hiding the page stores the save.
// Figures (first frame, frame rate) are printed for the record, not judged here.
//   node browser_test.mjs --page DIR --game NATIVE_GAME --browser CHROMIUM --work DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { chromium } from "playwright-core";

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const key of ["page", "game", "browser", "work"]) {
  if (!options[key]) {
    console.error(`usage: browser_test.mjs --page DIR --game GAME --browser CHROMIUM --work DIR (no --${key})`);
    process.exit(2);
  }
}

const failures = [];
function check(what, ok, detail = "") {
  // A passing check shows a short detail (a figure); a failing one all of it.
  const shown = detail && (!ok ? true : !detail.includes("\n") && detail.length < 200);
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${shown ? ` (${detail})` : ""}`);
  if (!ok) failures.push(what);
}

// ---- the page, served from this machine
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const pageRoot = path.resolve(options.page);
const server = http.createServer((request, response) => {
  const file = path.join(pageRoot, path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)));
  if (!file.startsWith(pageRoot + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// A page run: query is the game's command line as the page takes it, files are put in the
// page's file system before the game starts.
async function openPage(context, query, files = {}) {
  const page = await context.newPage();
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push(`page error: ${error.message}`));
  // Dumps and screenshots of the runs go to /out.
  await page.addInitScript((handed) => {
    window.halvionFiles = handed;
  }, { "/out/.keep": "", ...files });
  await page.goto(`${origin}/halvion.html?${new URLSearchParams(query)}`);
  return { page, log };
}

async function waitForExit(run, timeout = 30000) {
  try {
    await run.page.waitForFunction(() => window.Module && Module.halvionExitStatus !== undefined, null, { timeout });
  } catch {
    return { status: undefined, log: run.log.join("\n") };
  }
  return { status: await run.page.evaluate(() => Module.halvionExitStatus), log: run.log.join("\n") };
}

// A file of the page's file system as text (JSON parsed when asked), null when it is missing.
async function readPageJson(page, file) {
  const bytes = await readPageFile(page, file);
  return bytes === null ? null : JSON.parse(bytes.toString());
}

async function readPageFile(page, file) {
  const base64 = await page.evaluate((name) => {
    if (!FS.analyzePath(name).exists) return null;
    const bytes = FS.readFile(name);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, file);
  return base64 === null ? null : Buffer.from(base64, "base64");
}

const sceneOf = (page) => page.evaluate(() => Module.ccall("halvion_web_scene", "string", [], []));
const framesOf = (page) => page.evaluate(() => Module.ccall("halvion_web_frames", "number", [], []));
const afterFramesOf = async (page, n) =>
  page.waitForFunction((until) => Module.ccall("halvion_web_frames", "number", [], []) >= until, (await framesOf(page)) + n, { timeout: 10000 });

function runNative(args) {
  const r = spawnSync(options.game, args, { encoding: "utf8", timeout: 120000 });
  return { status: r.status, output: `${r.stdout || ""}${r.stderr || ""}` };
}

// Pictures are decoded and compared by the browser: RGB differences per pixel.
async function comparePictures(page, a, b) {
  return page.evaluate(
    async ([first, second]) => {
      async function pixels(base64) {
        const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
        const bitmap = await createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      }
      const [x, y] = [await pixels(first), await pixels(second)];
      if (x.width !== y.width || x.height !== y.height)
        return { sameSize: false, sizes: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
      let total = 0;
      let largest = 0;
      let far = 0; // pixels off by more than 24 in some channel
      for (let i = 0; i < x.data.length; i += 4) {
        let pixelLargest = 0;
        for (let c = 0; c < 3; c++) {
          const d = Math.abs(x.data[i + c] - y.data[i + c]);
          total += d;
          pixelLargest = Math.max(pixelLargest, d);
        }
        largest = Math.max(largest, pixelLargest);
        if (pixelLargest > 24) far++;
      }
      const count = x.width * x.height;
      return { sameSize: true, mean: total / (count * 3), largest, farShare: far / count, sizes: `${x.width}x${x.height}` };
    },
    [a.toString("base64"), b.toString("base64")],
  );
}

// Where two dumps differ, value by value ("/battle/roster/0/position/1: web .., native ..").
function differences(a, b, at = "") {
  if (a && b && typeof a === "object" && typeof b === "object" && Array.isArray(a) === Array.isArray(b)) {
    if (Array.isArray(a) && a.length !== b.length) return [`${at}: web ${a.length} entries, native ${b.length}`];
    return [...new Set([...Object.keys(a), ...Object.keys(b)])].flatMap((k) => differences(a[k], b[k], `${at}/${k}`));
  }
  return JSON.stringify(a) === JSON.stringify(b) ? [] : [`${at}: web ${JSON.stringify(a)?.slice(0, 100)}, native ${JSON.stringify(b)?.slice(0, 100)}`];
}

const work = path.resolve(options.work);
const nativeDir = path.join(work, "native");
fs.rmSync(nativeDir, { recursive: true, force: true });
fs.mkdirSync(nativeDir, { recursive: true });
const content = path.join(options.page, "content");
const now = "01/02/2026 10:20:30";
const browser = await chromium.launch({ executablePath: options.browser });
const viewport = { width: 960, height: 544 };

try {
  // ---- the download
  const sizes = ["halvion.html", "halvion.js", "halvion.wasm", "halvion.data"].map((f) => fs.statSync(path.join(options.page, f)).size);
  const megabytes = sizes.reduce((a, b) => a + b, 0) / (1024 * 1024);
  check("the download (page, script, wasm and data) is at most 15 MB", megabytes <= 15, `${megabytes.toFixed(2)} MB`);

  // ---- the page against the native game: the same seed, script and content
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const script = (out, name) =>
    [
      "frame 5 key down space",
      "frame 6 key up space",
      "frame 10 pointer down 300 200",
      "frame 12 pointer move 320 210",
      "frame 13 pointer up 320 210",
      `frame 30 dump ${out}/${name}.json`,
      `frame 30 screenshot ${out}/${name}.png`,
      "frame 30 quit",
    ].join("\n") + "\n";
  // Runs `name` (a scene, or the title when null) both ways; the page stays open at its end.
  async function runBoth(name, scene) {
    const sceneArgs = scene ? ["--scene", scene] : [];
    fs.writeFileSync(path.join(nativeDir, `${name}.txt`), script(nativeDir, name));
    const native = runNative(["--headless", "--seed", "1", "--now", now, "--content", content, "--data-dir", path.join(nativeDir, "data"), "--script", path.join(nativeDir, `${name}.txt`), ...sceneArgs]);
    check(`${name}: the native game runs the script`, native.status === 0, native.output.trim().slice(-300));
    const query = { seed: "1", now, "fixed-step": "", script: `/in/${name}.txt`, ...(scene ? { scene } : {}) };
    const run = await openPage(context, query, { [`/in/${name}.txt`]: script("/out", name) });
    const ended = await waitForExit(run);
    check(`${name}: the page runs the same script to its end`, ended.status === 0, `status ${ended.status}\n${ended.log.slice(-2000)}`);
    if (ended.status !== 0 || native.status !== 0) return { ...run, ok: false };

    const webDump = await readPageJson(run.page, `/out/${name}.json`);
    const nativeDump = JSON.parse(fs.readFileSync(path.join(nativeDir, `${name}.json`), "utf8"));
    const keys = [...new Set([...Object.keys(webDump ?? {}), ...Object.keys(nativeDump)])];
    const differ = keys.filter((k) => JSON.stringify(webDump?.[k]) !== JSON.stringify(nativeDump[k]));
    const described = (k) => `${k}: web ${JSON.stringify(webDump?.[k])?.slice(0, 200)}, native ${JSON.stringify(nativeDump[k])?.slice(0, 200)}`;
    check(`${name}: the page's dump equals the native dump`, webDump !== null && differ.length === 0, differ.map(described).join("; "));

    const nativeShot = fs.readFileSync(path.join(nativeDir, `${name}.png`));
    const webShot = await readPageFile(run.page, `/out/${name}.png`);
    const own = webShot ? await comparePictures(run.page, webShot, nativeShot) : { missing: true };
    // The same pixels up to float rounding in the rasteriser (a few levels, on few pixels).
    check(`${name}: the page's own screenshot equals the native one`, own.sameSize && own.largest <= 4 && own.mean <= 0.05, JSON.stringify(own));
    return { ...run, ok: true, nativeShot };
  }

  const title = await runBoth("title", null);
  if (title.ok) {
    const firstFrameMs = await title.page.evaluate(() => Module.halvionFirstFrame);
    console.log(`figure: first title frame ${Math.round(firstFrameMs)} ms after the page began loading`);
    check("title: the page shows the title", (await sceneOf(title.page)) === "titol");
    const shown = await title.page.locator("#canvas").screenshot();
    fs.writeFileSync(path.join(work, "page-title.png"), shown);
    const seen = await comparePictures(title.page, shown, title.nativeShot);
    // Shown at its own size the frame passes the browser's filtering nearly untouched; a changed
    // line of text already moves far more than 0.1% of the pixels.
    check("title: what the browser shows matches the native screenshot", seen.sameSize && seen.mean <= 0.5 && seen.farShare <= 0.001, JSON.stringify(seen));
  }
  await title.page.close();
  // The showcase: tweens, effects and random noise on the same seed.
  await (await runBoth("showcase", "showcase")).page.close();

  // ---- self-play battles of stage 1: the same seed and frames give the same battle, exactly
  // (both turn their bodies with the game's own sine and cosine, platform/trig.h). The first 300
  // frames drawn one a display refresh, as a player sees them (their work per frame is the
  // page's battle figure); then a whole battle run headless, as fast as the page goes.
  const battles = [
    { name: "battle, 300 frames", native: ["--frames", "300"], page: { "fixed-step": "", frames: "300" } },
    { name: "whole battle", native: [], page: { headless: "" } },
  ];
  for (const [i, battle] of battles.entries()) {
    const nativeDump = path.join(nativeDir, `battle${i}.json`);
    const native = runNative(["--headless", "--seed", "1", "--now", now, "--content", content, "--data-dir", path.join(nativeDir, `battle${i}-data`), "--autoplay", "--stage", "1", ...battle.native, "--dump", nativeDump]);
    check(`${battle.name}: the native self-play runs`, native.status === 0, native.output.trim().slice(-300));
    // Its own data folder: the saves of the other runs in this browser stay out of it.
    const run = await openPage(context, { seed: "1", now, autoplay: "", stage: "1", ...battle.page, dump: "/out/battle.json", "data-dir": `/battle${i}-data` });
    const ended = await waitForExit(run, 60000);
    check(`${battle.name}: the page's self-play runs to its end`, ended.status === 0, `status ${ended.status}\n${ended.log.slice(-2000)}`);
    if (i === 0) {
      const [ran, workMs] = await run.page.evaluate(() => [Module.ccall("halvion_web_frames", "number", [], []), Module.ccall("halvion_web_work_ms", "number", [], [])]);
      console.log(`figure: battle in the page: ${(workMs / Math.max(ran, 1)).toFixed(2)} ms of game work a frame over ${ran} frames of stage 1 self-play at ${viewport.width}x${viewport.height}`);
    }
    const web = (await readPageJson(run.page, "/out/battle.json")) ?? {};
    const mine = fs.existsSync(nativeDump) ? JSON.parse(fs.readFileSync(nativeDump, "utf8")) : {};
    // Under way: past the start banner, no result yet, enemies still up (in the enemies' turn they
    // may all be between actions).
    const underWay = mine.scene === "main" && mine.battle?.isstarted === false && mine.battle?.clearFlag === false && !mine.autoplay?.outcome && (mine.battle?.roster ?? []).some((u) => u.Type !== 0);
    const over = ["clear", "defeat"].includes(mine.autoplay?.outcome);
    check(`${battle.name}: the native battle is ${i === 0 ? "under way" : "over"} at its end`, i === 0 ? underWay : over, JSON.stringify(i === 0 ? mine.battle : mine.autoplay)?.slice(0, 300));
    const differ = differences(web, mine);
    check(`${battle.name}: the page's dump is the native one`, JSON.stringify(web) !== "{}" && differ.length === 0, differ.slice(0, 8).join("; "));
    await run.page.close();
  }

  // ---- start leads to the laboratory
  {
    const run = await openPage(context, { seed: "1" });
    await run.page.waitForFunction(() => window.Module && Module.halvionRunning && Module.ccall("halvion_web_frames", "number", [], []) >= 45, null, { timeout: 30000 });
    // The start button: the main action button of every screen, 210 x 210 centred at (W/2, 3H/4).
    await run.page.mouse.click(viewport.width / 2, (viewport.height * 3) / 4);
    let reached = false;
    try {
      await run.page.waitForFunction(() => Module.ccall("halvion_web_scene", "string", [], []).toLowerCase() === "laboratory", null, { timeout: 15000 });
      reached = true;
    } catch {}
    check("tapping start on the title opens the laboratory", reached, `scene ${await sceneOf(run.page)}\n${run.log.join("\n").slice(-1500)}`);
    await run.page.close();
  }

  // ---- a save survives a reload; the player's id is drawn from the seed only on a fresh record
  const saver = await openPage(context, { seed: "1", "fixed-step": "", script: "/in/save.txt" }, { "/in/save.txt": "frame 3 save\nframe 4 dump /out/saved.json\nframe 5 quit\n" });
  const saved = await waitForExit(saver);
  check("the save run ends", saved.status === 0, saved.log.slice(-1500));
  await saver.page.waitForFunction(() => Module.halvionStorage.written > 0 && !Module.halvionStorage.syncing, null, { timeout: 10000 }).catch(() => {});
  const storedBeforeReload = await saver.page.evaluate(() => Module.halvionStorage.written);
  check("the save reaches the browser's storage", storedBeforeReload > 0);
  const savedRecord = (await readPageJson(saver.page, "/out/saved.json"))?.record ?? {};

  // The same page loaded again, with another seed.
  await saver.page.goto(`${origin}/halvion.html?${new URLSearchParams({ seed: "2", "fixed-step": "", frames: "3", dump: "/out/again.json" })}`);
  const again = await waitForExit(saver);
  check("the page runs again after the reload", again.status === 0, again.log.slice(-1500));
  const againRecord = (await readPageJson(saver.page, "/out/again.json"))?.record ?? {};
  const kept = await readPageFile(saver.page, "/halvion-data/prefs.json");
  check("after the reload the save file is there", kept !== null);

  const freshContext = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const fresh = await openPage(freshContext, { seed: "2", "fixed-step": "", frames: "3", dump: "/out/fresh.json" });
  await waitForExit(fresh);
  const freshRecord = (await readPageJson(fresh.page, "/out/fresh.json"))?.record ?? {};
  check("seeds 1 and 2 draw different player ids (so the next check can tell)", freshRecord.id !== savedRecord.id, `${freshRecord.id} vs ${savedRecord.id}`);
  check("the reloaded page has the saved record", againRecord.id === savedRecord.id && againRecord.date === savedRecord.date, `saved id ${savedRecord.id} ${savedRecord.date}, after reload ${againRecord.id} ${againRecord.date}`);
  await freshContext.close();

  // ---- the browser's mouse, keys and fingers reach the game, at the frame pixels they point at
  const touchContext = await browser.newContext({ viewport, deviceScaleFactor: 1, hasTouch: true });
  const devices = await openPage(touchContext, { seed: "4" });
  await devices.page.waitForFunction(() => window.Module && Module.halvionRunning, null, { timeout: 30000 });
  const input = () => devices.page.evaluate(() => JSON.parse(Module.ccall("halvion_web_input", "string", [], [])));
  const afterFrames = (n) => afterFramesOf(devices.page, n);
  const near = (at, x, y) => Array.isArray(at) && Math.abs(at[0] - x) <= 1 && Math.abs(at[1] - y) <= 1;
  await devices.page.mouse.move(300, 200);
  await devices.page.mouse.down();
  await afterFrames(3);
  let seenInput = await input();
  check("the mouse reaches the game at its frame pixel", seenInput.mouseButton0 && near(seenInput.mouse, 300, 200), JSON.stringify(seenInput));
  await devices.page.mouse.up();
  await devices.page.keyboard.down("Space");
  await afterFrames(3);
  seenInput = await input();
  check("keys reach the game", seenInput.keys.space === true, JSON.stringify(seenInput));
  await devices.page.keyboard.up("Space");
  await afterFrames(3);
  const cdp = await touchContext.newCDPSession(devices.page);
  // Two fingers at once: a pointer alone could show as one touch, never as two.
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 640, y: 400, id: 1 }, { x: 100, y: 450, id: 2 }] });
  await afterFrames(3);
  seenInput = await input();
  const bothFingers = seenInput.touches.length === 2 && seenInput.touches.some((t) => near(t, 640, 400)) && seenInput.touches.some((t) => near(t, 100, 450));
  check("fingers reach the game as touches at their frame pixels", bothFingers, JSON.stringify(seenInput));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await touchContext.close();

  // ---- the share button of the results: the browser's share function with the picture where
  // it can share files, else a download and the text copied
  const shareScript = "frame 20 pointer down 910 42\nframe 21 pointer up 910 42\nframe 90 dump /out/share.json\nframe 91 quit\n";
  for (const withSheet of [true, false]) {
    const shareContext = await browser.newContext({ viewport, acceptDownloads: true });
    if (withSheet)
      await shareContext.addInitScript(() => {
        window.halvionShared = [];
        navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
        navigator.share = (data) => { window.halvionShared.push({ name: data.files[0].name, type: data.files[0].type, size: data.files[0].size, title: data.title, text: data.text }); return Promise.resolve(); };
      });
    const downloads = [];
    shareContext.on("page", (p) => p.on("download", (d) => downloads.push(d.suggestedFilename())));
    const run = await openPage(shareContext, { seed: "1", "fixed-step": "", scene: "Clear", script: "/in/share.txt" }, { "/in/share.txt": shareScript });
    const ended = await waitForExit(run);
    const dump = await readPageJson(run.page, "/out/share.json");
    const way = await run.page.evaluate(() => Module.halvionShare && Module.halvionShare.last);
    const step = dump && dump.share ? dump.share.buttons[0].step : -1;
    check(`share (${withSheet ? "share function" : "no share function"}): the routine ran to its end`, ended.status === 0 && step === 5, `status ${ended.status} step ${step}`);
    if (withSheet) {
      const shared = await run.page.evaluate(() => window.halvionShared);
      check("share: the picture goes to the browser's share function", way === "sheet" && shared.length === 1 && shared[0].name === "image.png" && shared[0].type === "image/png" && shared[0].size > 0, JSON.stringify({ way, shared }));
    } else {
      const copied = await run.page.evaluate(() => Module.halvionClipboard.text);
      check("share: without one the picture is downloaded and the text copied", way === "download" && downloads.includes("halvion.png") && copied === "HALVION #HALVION", JSON.stringify({ way, downloads, copied }));
    }
    await shareContext.close();
  }

  // ---- hiding the page stores the save; the frame rate while it runs
  const live = await openPage(context, { seed: "3" });
  await live.page.waitForFunction(() => window.Module && Module.halvionRunning && Module.halvionStorage.loaded, null, { timeout: 30000 });
  const before = await live.page.evaluate(() => Module.halvionStorage.written);
  await live.page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await live.page.waitForFunction((n) => Module.halvionStorage.written > n, before, { timeout: 10000 }).catch(() => {});
  check("hiding the page stores the save", (await live.page.evaluate(() => Module.halvionStorage.written)) > before);
  await live.page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });

  // The canvas follows the window, and the game's frame follows the canvas.
  await live.page.setViewportSize({ width: 720, height: 480 });
  let followed = false;
  try {
    await live.page.waitForFunction(() => { const c = document.getElementById("canvas"); return c.width === 720 && c.height === 480; }, null, { timeout: 5000 });
    followed = true;
  } catch {}
  const canvasSize = await live.page.evaluate(() => `${document.getElementById("canvas").width}x${document.getElementById("canvas").height}`);
  check("the canvas follows the size of the window", followed, canvasSize);
  await live.page.setViewportSize(viewport);

  // On a screen of 2 device pixels per CSS pixel the frame stays at CSS pixels.
  const denseContext = await browser.newContext({ viewport, deviceScaleFactor: 2 });
  const dense = await openPage(denseContext, { seed: "1" });
  await dense.page.waitForFunction(() => window.Module && Module.halvionRunning, null, { timeout: 30000 });
  await afterFramesOf(dense.page, 2);
  const denseSize = await dense.page.evaluate(() => `${document.getElementById("canvas").width}x${document.getElementById("canvas").height}`);
  check("on a dense screen the frame keeps the window's CSS size", denseSize === `${viewport.width}x${viewport.height}`, denseSize);
  await denseContext.close();

  for (const scene of ["titol", "showcase"]) {
    const run = scene === "titol" ? live : await openPage(context, { seed: "1", scene });
    await run.page.waitForFunction(() => window.Module && Module.halvionRunning, null, { timeout: 30000 });
    const [f0, w0, t0] = await run.page.evaluate(() => [Module.ccall("halvion_web_frames", "number", [], []), Module.ccall("halvion_web_work_ms", "number", [], []), performance.now()]);
    await run.page.waitForTimeout(3000);
    const [f1, w1, t1] = await run.page.evaluate(() => [Module.ccall("halvion_web_frames", "number", [], []), Module.ccall("halvion_web_work_ms", "number", [], []), performance.now()]);
    const frames = f1 - f0;
    console.log(`figure: ${scene} in the page: ${((frames * 1000) / (t1 - t0)).toFixed(1)} frames/s (target 30), ${((w1 - w0) / Math.max(frames, 1)).toFixed(2)} ms of game work a frame`);
    await run.page.close();
  }
  await context.close();
} finally {
  await browser.close();
  server.close();
}

console.log(`${failures.length === 0 ? "all checks passed" : `${failures.length} check(s) failed: ${failures.join("; ")}`}`);
process.exit(failures.length === 0 ? 0 : 1);
