// The page around the game: loads it with a progress bar, keeps the browser's own gestures off
// the canvas, starts sound at the first touch, opens the console on a three-finger tap, and
// offers tests a read-only look inside (window.railshapes).
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const statusLine = document.getElementById("status");
  const fill = document.getElementById("fill");
  const typing = document.getElementById("typing");

  // ?autoplay=N: the built-in player wins N levels (the memory figure's run).
  const query = new URLSearchParams(window.location.search);
  const args = [];
  const autoplay = query.get("autoplay");
  if (autoplay !== null) {
    const levels = parseInt(autoplay, 10);
    args.push("--autoplay");
    if (levels > 0) {
      args.push("--levels", String(levels));
    }
  }

  // Browsers start sound only after a gesture: every audio context the game makes is kept, and
  // resumed at the first touch, click or key. Until then sounds wait; nothing is lost.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    class TrackedAudioContext extends NativeAudioContext {
      constructor(options) {
        super(options);
        audioContexts.push(this);
      }
    }
    window.AudioContext = TrackedAudioContext;
    window.webkitAudioContext = TrackedAudioContext;
  }
  function resumeSound() {
    for (const context of audioContexts) {
      if (context.state === "suspended") {
        context.resume();
      }
    }
  }
  for (const name of ["touchstart", "touchend", "mousedown", "keydown"]) {
    window.addEventListener(name, resumeSound, { capture: true, passive: true });
  }

  // The page never scrolls, zooms, selects or pulls to refresh; the canvas keeps every touch.
  const stop = (event) => event.preventDefault();
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop, { passive: false });
  document.addEventListener("contextmenu", stop);
  document.addEventListener("selectstart", stop);
  document.addEventListener("dblclick", stop);

  // The developer console on a phone: three fingers down at once (play uses one). The console
  // key goes to the game, and a hidden text field brings up the phone's keyboard for typing.
  function sendKey(type, key, code, keyCode, charCode) {
    window.dispatchEvent(new KeyboardEvent(type, {
      key: key, code: code, keyCode: keyCode, which: keyCode || charCode, charCode: charCode || 0,
      bubbles: true, cancelable: true }));
  }
  function pressKey(key, code, keyCode) {
    sendKey("keydown", key, code, keyCode, 0);
    sendKey("keyup", key, code, keyCode, 0);
  }
  let consoleOpen = false;
  canvas.addEventListener("touchstart", (event) => {
    if (event.touches.length === 3) {
      pressKey("`", "Backquote", 192);
      consoleOpen = !consoleOpen;
      if (consoleOpen) {
        typing.value = "";
        typing.focus();
      } else {
        typing.blur();
      }
    }
  }, { passive: true });
  // What the phone's keyboard types reaches the game as typed text; its Enter and Backspace as
  // keys. A real keyboard's keys reach the game directly and are not repeated from here.
  typing.addEventListener("input", (event) => {
    if (event.data) {
      for (const ch of event.data) {
        sendKey("keypress", ch, "", 0, ch.codePointAt(0));
      }
    } else if (event.inputType === "deleteContentBackward") {
      pressKey("Backspace", "Backspace", 8);
    }
    typing.value = "";
  });
  typing.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      pressKey("Enter", "Enter", 13);
    }
    event.stopPropagation();
  });

  function showStatus(text, fraction) {
    statusLine.textContent = text;
    if (fraction !== undefined) {
      fill.style.width = Math.round(fraction * 100) + "%";
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    // The game's log goes to its error stream, each line marked by its kind: errors reach the
    // browser's console as errors, warnings as warnings, the rest as plain lines.
    printErr: (raw) => {
      const text = raw.replace(/\x1b\[[0-9;]*m/g, "");  // the terminal's colours
      if (/^(error|exception|assertion failed):/.test(text)) {
        console.error(text);
      } else if (/^warning:/.test(text)) {
        console.warn(text);
      } else {
        console.log(text);
      }
    },
    setStatus: (text) => {
      // "Downloading data... (loaded/total)" while the packed assets arrive.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        showStatus("Loading", parseFloat(m[1]) / parseFloat(m[2]));
      } else if (text) {
        showStatus(text.replace(/\.\.\.$/, ""));
      }
    },
    onRuntimeInitialized: () => {
      showStatus("Starting", 1);
    },
    onAbort: (what) => {
      loading.style.display = "flex";
      showStatus("The game stopped: " + what);
    },
  };
  window.addEventListener("error", (event) => {
    showStatus("The game could not start: " + event.message);
  });

  // The first frame hides the loading screen.
  const waitForFrame = () => {
    if (window.Module.rsLoopRunning) {
      loading.style.display = "none";
      return;
    }
    window.requestAnimationFrame(waitForFrame);
  };
  window.requestAnimationFrame(waitForFrame);

  // The read-only look inside: JSON answers of the running game, copied out at once.
  function ask(name, text) {
    if (!window.Module.rsLoopRunning) {
      return null;  // not started yet
    }
    const answer = window.Module.ccall(name, "string", text === undefined ? [] : ["string"],
                                       text === undefined ? [] : [text]);
    return JSON.parse(answer);
  }
  // Screen pixels of the game (origin bottom left) to the page's CSS pixels (origin top left).
  function toPage(point) {
    if (point === null || point.why !== undefined) {
      return null;
    }
    const rect = canvas.getBoundingClientRect();
    return {
      x: rect.left + point.x * rect.width / point.screenWidth,
      y: rect.top + (point.screenHeight - point.y) * rect.height / point.screenHeight,
    };
  }
  const hook = Object.freeze({
    // frames, levelsWon, openScreen, level, completeCount, playerData, log, console,
    // frameCpuMs (mean CPU time of the last frames), screen (drawable size); null until the
    // first frame
    report: () => ask("rs_hook_report"),
    // The centre of the button with that component name, in page pixels; null when hidden.
    button: (name) => toPage(ask("rs_hook_button", name)),
    // The screen point of the active scene object of that name, in page pixels; null if none.
    object: (name) => toPage(ask("rs_hook_object", name)),
    // Bytes of the game's WebAssembly memory.
    memoryBytes: () => (window.Module.HEAP8 ? window.Module.HEAP8.length : 0),
  });
  Object.defineProperty(window, "railshapes", { value: hook, writable: false });

  // Installable and playable offline after the first visit.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service_worker.js").catch((e) => {
        console.warn("page: no offline copy (" + e.message + ")");
      });
    });
  }
})();
