// The browser page played as on a phone, in Debian's headless Chromium: a landscape phone screen
// (915x412 CSS pixels at two device pixels each) with touch. It serves the page from this machine,
// then checks, in order:
//   - the page loads without an error in the console, showing its loading progress;
//   - an upright phone is asked to turn;
//   - a tap on the home screen's play button leads through animal selection into a level, and the
//     sound starts with that first touch;
//   - fingers held on the run and jump buttons at once move the lead animal along and up;
//   - a frame's work stays within the frame budget (1/60 s);
//   - going to the background pauses the game and hands the save to the browser's storage;
//   - a diamond balance changed in the run is still there after a reload, in a save that is the
//     desktop's MS-NRBF record.
// Screenshots go to the folder given by TAILRUN_WEB_SHOTS (default: web-test beside the site folder).
//
//   node tests/web/play_test.mjs build-web/site
import { chromium } from "playwright-core";
import http from "node:http";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const site = path.resolve(process.argv[2] || "build-web/site");
const shots = path.resolve(process.env.TAILRUN_WEB_SHOTS || path.join(site, "..", "web-test"));
const browserPath = process.env.CHROMIUM || "/usr/bin/chromium";
// The desktop program, when it has been built: it reads the page's save with its own save tool.
const desktop = path.resolve(process.env.TAILRUN_DESKTOP || path.join(path.dirname(new URL(import.meta.url).pathname), "../../build/tailrun"));
const frameBudgetMs = 1000 / 60;
const levelScene = /^([1-4](Opposite)?|BossLV)$/;

const results = { passed: 0, failed: 0 };
const figures = {};

function check(what, ok, detail = "") {
  if (ok) {
    results.passed++;
    console.log("ok      " + what + (detail ? " (" + detail + ")" : ""));
  } else {
    results.failed++;
    console.log("FAILED  " + what + (detail ? ": " + detail : ""));
  }
  return ok;
}

// A static server for the site folder on a free port of the loopback address.
function serve(root) {
  const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const rel = decodeURIComponent(url.pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(root, rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(file).size,
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function waitFor(page, fn, arg, what, timeout = 30000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
    return true;
  } catch (e) {
    return check(what, false, "not within " + timeout / 1000 + " s");
  }
}

// One console line in the running game; its output parsed as JSON where it is JSON.
async function run(page, line) {
  const r = await page.evaluate((l) => window.tailrun.run(l), line);
  if (!r.ok) throw new Error("console \"" + line + "\": " + r.err.trim());
  const out = r.out.trim();
  try {
    return JSON.parse(out);
  } catch (e) {
    return out;
  }
}

const state = (page) => page.evaluate(() => window.tailrun.state());

// Waits for `n` more of the game's frames: the game's own time, however fast the machine draws.
async function frames(page, n) {
  const target = (await state(page)).frames_run + n;
  await page.waitForFunction((t) => window.tailrun.state().frames_run >= t, target, { timeout: 60000, polling: 20 });
}

// Where a screen object is showing, or null.
async function widget(page, name) {
  const r = await page.evaluate((n) => window.tailrun.run("widget " + n), name);
  return r.ok ? JSON.parse(r.out) : null;
}

async function shot(page, name) {
  const file = path.join(shots, name + ".png");
  await page.screenshot({ path: file });
  return file;
}

// The page's frames, whose work the game times itself, and the browser's own beat.
async function framesPerSecond(page, seconds) {
  return page.evaluate(
    (s) =>
      new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        function tick(now) {
          frames++;
          if (now - start < s * 1000) requestAnimationFrame(tick);
          else resolve((frames * 1000) / (now - start));
        }
        requestAnimationFrame(tick);
      }),
    seconds
  );
}

async function gameStarted(page, what) {
  return waitFor(page, () => window.tailrun && window.tailrun.started() && window.tailrun.state().frames_run > 5, null, what, 60000);
}

async function main() {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error("no page in " + site + ": run make web");
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const url = "http://127.0.0.1:" + server.address().port + "/index.html";
  const browser = await chromium.launch({
    executablePath: browserPath,
    args: [
      "--no-sandbox", // CI runs as root
      "--use-angle=swiftshader", // WebGL without a graphics card
      "--enable-unsafe-swiftshader",
      "--autoplay-policy=user-gesture-required", // as on a phone: no sound before a touch
    ],
  });
  const context = await browser.newContext({
    viewport: { width: 915, height: 412 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  // The loading cover's progress, as the page reports it.
  await context.addInitScript(() => {
    window.__progress = [];
    document.addEventListener("DOMContentLoaded", () => {
      const cover = document.getElementById("loading");
      new MutationObserver(() => window.__progress.push(Number(cover.getAttribute("aria-valuenow")))).observe(cover, {
        attributes: true,
        attributeFilter: ["aria-valuenow"],
      });
    });
  });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(m.text());
  });
  page.on("pageerror", (e) => problems.push(String(e)));

  try {
    // Loading.
    const loadStart = Date.now();
    await page.goto(url);
    if (!(await gameStarted(page, "the game starts"))) return;
    figures.load_seconds = (Date.now() - loadStart) / 1000;
    await waitFor(page, () => document.getElementById("loading").classList.contains("done"), null, "the loading cover goes");
    const progress = await page.evaluate(() => window.__progress);
    check(
      "the loading cover shows progress up to the whole",
      progress.some((p) => p > 0 && p < 100) && progress.includes(100),
      "steps " + progress.length
    );
    check("the page fills the screen", await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return c.clientWidth === innerWidth && c.clientHeight === innerHeight && c.width === innerWidth * devicePixelRatio;
    }));
    const scene = (await state(page)).scene;
    check("the home scene runs", scene === "Start", scene);
    await run(page, "seed 16");  // the same level and draws on every run of the test
    await shot(page, "1-home");

    // Upright.
    const turnCard = (shows) => getComputedStyle(document.getElementById("turn")).display !== "none" === shows;
    await page.setViewportSize({ width: 412, height: 915 });
    if (await waitFor(page, turnCard, true, "an upright phone is asked to turn", 5000)) check("an upright phone is asked to turn", true);
    await shot(page, "2-upright");
    await page.setViewportSize({ width: 915, height: 412 });
    if (await waitFor(page, turnCard, false, "sideways the card goes", 5000)) check("sideways the card goes", true);
    await page.waitForTimeout(200);
    const sizes = await run(page, "input");
    check("the game's window follows the page", sizes.window[0] === 915 && sizes.window[1] === 412, JSON.stringify(sizes.window));

    // Home -> selection -> level.
    // Headless Chromium lets a page start its sound at once; a phone waits for a touch. The sound is
    // stopped as a phone would have it, and the first touch must start it.
    const soundBefore = await page.evaluate(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return "none";
      await ctx.suspend();
      return ctx.state;
    });
    const play = await widget(page, "StartViewUI/Play");
    if (!check("the home screen shows its play button", play !== null)) return;
    await page.touchscreen.tap(play.center[0], play.center[1]);
    const soundAfter = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const ctx = Module.SDL2 && Module.SDL2.audioContext;
          if (!ctx) return resolve("none");
          setTimeout(() => resolve(ctx.state), 300);
        })
    );
    if (soundBefore === "none") check("the sound starts on the first touch", false, "the page has no sound");
    else check("the sound starts on the first touch", soundBefore !== "running" && soundAfter === "running", soundBefore + " -> " + soundAfter);

    // Animal selection, where the game has it: its go button starts the run.
    const deadline = Date.now() + 20000;
    let selection = false;
    while (Date.now() < deadline && !levelScene.test((await state(page)).scene)) {
      const go = await widget(page, "ChoosePlayerViewUI/Go");
      if (go) {
        if (!selection) await shot(page, "3-selection");
        selection = true;
        await page.touchscreen.tap(go.center[0], go.center[1]);
      }
      await page.waitForTimeout(250);
    }
    const level = (await state(page)).scene;
    if (!check("the play button leads into a level", levelScene.test(level), level + (selection ? ", through the selection" : ""))) return;
    // The level screen's start button puts the fingers in charge of the lead animal.
    const showing = (names) => names.some((n) => window.tailrun.run("widget " + n).ok);
    if (!(await waitFor(page, showing, ["MainViewUI/Start", "MainViewUI/Pad/Right"], "the level screen shows its start button"))) return;
    await shot(page, "4-level");
    // The game's own loading cover fills its bar frame by frame, however slowly the machine draws
    // them; the start button is tapped once it has gone.
    const coverBy = Date.now() + 150000;
    while ((await widget(page, "LoadingViewUI/Cover")) && Date.now() < coverBy) await frames(page, 10);
    check("the game's loading cover goes", !(await widget(page, "LoadingViewUI/Cover")));
    const buttonsBy = Date.now() + 30000;
    while (!(await widget(page, "MainViewUI/Pad/Right")) && Date.now() < buttonsBy) {
      const startButton = await widget(page, "MainViewUI/Start");
      if (startButton) await page.touchscreen.tap(startButton.center[0], startButton.center[1]);
      await frames(page, 15);
    }
    if (!check("the start button shows the level's buttons", (await widget(page, "MainViewUI/Pad/Right")) !== null)) return;
    await frames(page, 30);  // the lead animal lands

    // Two fingers held at once: run and jump.
    const right = await widget(page, "MainViewUI/Pad/Right");
    const jump = await widget(page, "MainViewUI/Pad/Jump");
    const before = (await run(page, "transform Controller")).position;
    const cdp = await context.newCDPSession(page);
    const finger = (id, w) => ({ x: w.center[0], y: w.center[1], id, radiusX: 8, radiusY: 8, force: 1 });
    const fingersDown = (n) => Object.keys(JSON.parse(window.tailrun.run("input").out).pointers).length === n;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger(1, right)] });
    await waitFor(page, fingersDown, 1, "the game feels the first finger", 10000);
    await frames(page, 6);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger(1, right), finger(2, jump)] });
    check("two fingers are down at once", await waitFor(page, fingersDown, 2, "two fingers are down at once", 10000));
    let highest = 0;
    for (let i = 0; i < 8; i++) {
      await frames(page, 6);
      const p = (await run(page, "transform Controller")).position;
      highest = Math.max(highest, Math.abs(p[1] - before[1]));
    }
    await shot(page, "5-running");
    figures.sound = await run(page, "music");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [finger(1, right)] });
    await frames(page, 2);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await waitFor(page, fingersDown, 0, "the fingers lift", 10000);
    const after = (await run(page, "transform Controller")).position;
    const along = Math.abs(after[0] - before[0]);
    check("the held run button moves the lead animal along", along > 1, "moved " + along.toFixed(2) + " units");
    check("the jump button lifts it", highest > 0.3, "rose " + highest.toFixed(2) + " units");

    // The frame budget, measured in the level once it has loaded: the game's own work in each frame,
    // and the browser's beat beside it (which in a headless browser includes drawing without a GPU).
    await page.evaluate(() => window.tailrun.clearFrameTimes());
    await frames(page, 60);
    const fps = await framesPerSecond(page, 3);
    const work = (await state(page)).frame_work;
    figures.frames_per_second = Number(fps.toFixed(1));
    figures.frame_work_ms = {
      mean: Number(work.mean_ms.toFixed(2)),
      median: Number(work.median_ms.toFixed(2)),
      p95: Number(work.p95_ms.toFixed(2)),
      max: Number(work.max_ms.toFixed(2)),
    };
    check(
      "a frame's work fits the frame budget",
      // The median: on a machine of two cores the software drawing of the browser's own processes
      // takes the cores from the page now and then, which the mean and the slowest frames show.
      work.median_ms < frameBudgetMs,
      "median " + work.median_ms.toFixed(2) + " ms, mean " + work.mean_ms.toFixed(2) + " ms, p95 " + work.p95_ms.toFixed(2) + " ms over " + work.frames + " frames; " + fps.toFixed(0) + " frames a second"
    );

    // A diamond balance changed in the run, kept in the browser's storage.
    const diamonds = await run(page, "call DataManager.GetDiamondNum()");
    await run(page, "call DataManager.DiamondChange(37)");
    check("the balance changes", (await run(page, "call DataManager.GetDiamondNum()")) === diamonds + 37);
    await waitFor(page, () => {
      const s = window.tailrun.state();
      return s.writes_finished > 0 && s.writes_synced === s.writes_finished && !s.syncing;
    }, null, "the save reaches the browser's storage");
    const header = await page.evaluate(() => Array.from(Module.FS.readFile("/data/SaveData").slice(0, 17)));
    // MS-NRBF begins with its serialization header: record 0, root 1, header -1, version 1.0.
    check(
      "the save is an MS-NRBF record",
      JSON.stringify(header) === JSON.stringify([0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0]),
      header.map((b) => b.toString(16).padStart(2, "0")).join(" ")
    );

    if (fs.existsSync(desktop)) {
      const bytes = await page.evaluate(() => Array.from(Module.FS.readFile("/data/SaveData")));
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tailrun-web-save-"));
      fs.writeFileSync(path.join(dir, "SaveData"), Buffer.from(bytes));
      let shown = null;
      try {
        shown = JSON.parse(execFileSync(desktop, ["--data-dir", dir, "save", "show"], { encoding: "utf8" }));
      } catch (e) {
        shown = { error: String(e.message || e) };
      }
      fs.rmSync(dir, { recursive: true, force: true });
      check("the desktop's save tool reads the page's save", shown && shown.DiamondNum === diamonds + 37, JSON.stringify(shown).slice(0, 200));
    } else {
      console.log("(no desktop build at " + desktop + ": the page's save is not read by the desktop's save tool)");
    }

    // The background: another app or tab over the page.
    const shown = await state(page);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForTimeout(500);
    const away = await state(page);
    const awayLater = (await page.waitForTimeout(500), await state(page));
    check("in the background the game pauses", away.hidden && awayLater.frames_run === away.frames_run, "frames " + away.frames_run + " -> " + awayLater.frames_run);
    check("going to the background hands the save to the storage", away.syncs_done > shown.syncs_done && !away.syncing && away.sync_failures === 0);
    await page.evaluate(() => {
      delete document.visibilityState;
      delete document.hidden;
      document.dispatchEvent(new Event("visibilitychange"));
    });
    if (await waitFor(page, (n) => window.tailrun.state().frames_run > n, awayLater.frames_run, "back in front it goes on", 10000))
      check("back in front it goes on", true);

    // Reload.
    await page.reload();
    if (!(await gameStarted(page, "the game starts again after a reload"))) return;
    const kept = await run(page, "call DataManager.GetDiamondNum()");
    check("the balance survives a reload", kept === diamonds + 37, diamonds + " + 37 -> " + kept);
    await shot(page, "6-reloaded");
    check("the console shows no error", problems.length === 0, problems.slice(0, 5).join(" | "));
  } finally {
    await browser.close();
    server.close();
  }
}

try {
  await main();
} catch (e) {
  check("the test runs to its end", false, e && e.stack ? e.stack : String(e));
}
console.log("figures: " + JSON.stringify(figures));
console.log("screenshots: " + shots);
console.log(results.passed + " passed, " + results.failed + " failed");
process.exit(results.failed === 0 && results.passed > 0 ? 0 : 1);
