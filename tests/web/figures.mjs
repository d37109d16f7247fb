// The web build's figures, for the benchmark table: the download (gzip-compressed as the
// server sends it), the time from navigation to the first frame of the main menu, the CPU time
// of a frame in play, and the tab's memory after 30 levels of the built-in player
// (?autoplay=30), in Debian's Chromium, headless, as a phone, from 127.0.0.1.
//   node figures.mjs --site build/web/site
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve } from "../../tools/web_server/serve.mjs";
import { launch, phone, rendererMemoryBytes } from "./chromium.mjs";

const i = process.argv.indexOf("--site");
const site = i > 0 ? process.argv[i + 1] : "build/web/site";
const levels = 30;
const mib = (bytes) => (bytes / 1048576).toFixed(1) + " MiB";

// What a first visit downloads: the page, its script, the program and the packed assets.
let download = 0;
for (const file of ["index.html", "page.js", "game.js", "game.wasm", "game.data",
                    "manifest.webmanifest", "icon-192.png"]) {
  download += zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
}
console.log(`download, gzip: ${mib(download)}`);

const server = await serve({ root: site, port: 0 });
const url = `http://127.0.0.1:${server.port}/`;
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  await page.emulate(phone);
  const firstMenu = async () => {
    const handle = await page.waitForFunction(
        () => window.railshapes?.report()?.openScreen === "UIMainMenuScreen" && performance.now(),
        { polling: "raf", timeout: 120000 });
    return handle.jsonValue();
  };
  // The first visit (cold: nothing cached), then a second (the service worker's copy).
  await page.goto(url);
  const cold = await firstMenu();
  await new Promise((r) => setTimeout(r, 2000));
  await page.reload();
  const warm = await firstMenu();
  console.log(`navigation to the first main-menu frame: ${cold.toFixed(0)} ms first visit, ` +
              `${warm.toFixed(0)} ms again`);

  // Frames in play: the built-in player playing, the mean of the last frames' CPU time.
  await page.goto(url + `?autoplay=${levels}`);
  await firstMenu();
  const started = Date.now();
  const samples = [];
  for (;;) {
    const report = await page.evaluate(() => window.railshapes.report());
    if (report.level && report.openScreen !== "UIMainMenuScreen" && report.frames > 120) {
      samples.push(report.frameCpuMs);
    }
    if (report.levelsWon >= levels) {
      break;
    }
    // SwiftShader draws each frame of the 1170 x 2532 canvas in software, a few frames a second
    // here: 30 levels take a quarter of an hour or more on a loaded machine.
    if (Date.now() - started > 2700000) {
      throw new Error(`the built-in player won only ${report.levelsWon} levels in 45 minutes`);
    }
    await new Promise((r) => setTimeout(r, 1000));
  }
  samples.sort((a, b) => a - b);
  const median = samples[Math.floor(samples.length / 2)] ?? 0;
  const wasm = await page.evaluate(() => window.railshapes.memoryBytes());
  const jsHeap = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
  console.log(`CPU time of a frame in play (median of ${samples.length} means of 120 frames): ` +
              `${median.toFixed(2)} ms`);
  console.log(`after ${levels} autoplayed levels (${((Date.now() - started) / 1000).toFixed(0)} s): ` +
              `tab ${mib(rendererMemoryBytes(browser))} resident, WebAssembly memory ${mib(wasm)}, ` +
              `JavaScript heap ${mib(jsHeap)}`);
} finally {
  await close();
  server.close();
}
