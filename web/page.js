// The page around the game: the loading cover with its progress, the card that asks to turn a phone
// held upright, the first touch that starts the sound (and the full screen), the safe area handed to
// the game's screens, and `window.tailrun`, through which tests and the curious reach the running game.
"use strict";

(function () {
  const cover = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const statusText = document.getElementById("loading-status");
  const turnText = document.getElementById("turn-text");
  const chinese = /^zh\b/i.test(navigator.language || "");
  const words = chinese
    ? { loading: "正在加载…", starting: "正在开始…", turn: "请把手机横过来玩", failed: "无法启动游戏：", again: "点击再玩一次" }
    : {
        loading: "Loading…",
        starting: "Starting…",
        turn: "Turn your phone sideways to play",
        failed: "The game cannot start: ",
        again: "Tap to play again",
      };
  statusText.textContent = words.loading;
  turnText.textContent = words.turn;

  function progress(share, text) {
    const percent = Math.max(0, Math.min(100, Math.round(share * 100)));
    fill.style.width = percent + "%";
    cover.setAttribute("aria-valuenow", String(percent));
    if (text) statusText.textContent = text;
  }

  // A phone (a touch screen) held upright: ask for it to be turned.
  const touchScreen = "ontouchstart" in window || (navigator.maxTouchPoints || 0) > 0;
  function checkUpright() {
    document.body.classList.toggle("upright", touchScreen && window.innerHeight > window.innerWidth);
  }
  window.addEventListener("resize", checkUpright);
  window.addEventListener("orientationchange", checkUpright);
  checkUpright();

  // The insets of a notch or rounded corners, in CSS pixels (the game's window pixels).
  const probe = document.getElementById("safe-area-probe");
  let lastInsets = "";
  function handInsets() {
    if (!tailrun.started()) return;
    const s = getComputedStyle(probe);
    const insets = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map((v) => parseFloat(v) || 0).join(" ");
    if (insets === lastInsets) return;
    lastInsets = insets;
    tailrun.run("insets " + insets);
  }
  window.addEventListener("resize", () => setTimeout(handInsets, 0));

  // Browsers start sound only after a gesture; the first touch (or click or key) also asks for the
  // whole screen, held sideways, as an installed game would have.
  function resumeSound() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume().catch(() => {});
  }
  function firstGesture() {
    resumeSound();
    if (touchScreen && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement
        .requestFullscreen({ navigationUI: "hide" })
        .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null))
        .catch(() => {});
    }
  }
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  }
  window.addEventListener("touchend", firstGesture, { capture: true, passive: true, once: true });

  // Out of sight, the sound stops with the game; it comes back with the page.
  document.addEventListener("visibilitychange", () => {
    const sdl = window.Module && Module.SDL2;
    if (!sdl || !sdl.audioContext) return;
    if (document.visibilityState === "hidden") sdl.audioContext.suspend().catch(() => {});
    else resumeSound();
  });

  // The running game, for tests and the browser's console:
  //   tailrun.run("transform Controller")  one console line: {ok, out, err}
  //   tailrun.state()                      {started, frames_run, syncs_done, frame_work: {...}, ...}
  //   tailrun.clearFrameTimes()            frame_work counts from now on
  const tailrun = {
    started() {
      return !!(window.Module && Module.calledRun && tailrun.state().started);
    },
    run(line) {
      return JSON.parse(Module.ccall("tailrun_console", "string", ["string"], [String(line)]));
    },
    state() {
      return JSON.parse(Module.ccall("tailrun_page_state", "string", [], []));
    },
    clearFrameTimes() {
      Module.ccall("tailrun_frame_times_clear", null, [], []);
    },
  };
  window.tailrun = tailrun;

  function waitForFirstFrame() {
    if (window.Module && Module.calledRun && tailrun.state().frames_run > 0) {
      cover.classList.add("done");
      handInsets();
      return;
    }
    requestAnimationFrame(waitForFirstFrame);
  }

  let dataShare = 0;
  window.Module = {
    canvas: document.getElementById("canvas"),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The packer reports "Downloading data... (loaded/total)"; the rest is the game starting.
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        dataShare = Number(m[1]) / Number(m[2]);
        progress(0.05 + 0.9 * dataShare, words.loading + " " + Math.round(dataShare * 100) + "%");
      } else if (!text && dataShare >= 1) {
        progress(1, words.starting);
      }
    },
    monitorRunDependencies(left) {
      if (left === 0) progress(1, words.starting);
    },
    onRuntimeInitialized() {
      progress(1, words.starting);
      requestAnimationFrame(waitForFirstFrame);
    },
    // The game's own quit: the page cannot close itself, so it offers to start again.
    onGameQuit() {
      cover.classList.remove("done");
      progress(1, words.again);
      cover.addEventListener("click", () => location.reload(), { once: true });
    },
    onAbort(what) {
      cover.classList.remove("done");
      progress(0, words.failed + what);
    },
  };
  progress(0.02);
})();
