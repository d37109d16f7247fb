// The game played in Debian's Chromium, headless, as a phone (390 x 844 points at scale 3, touch,
// a phone's user agent), from a server on 127.0.0.1: the main menu, a tap on Start, level 1
// played by a touch drag from the shape toward its slot, the victory screen, and after a reload
// the progress kept (the stored level index 1); then the phone turned and back, and a mouse
// click on Start. Any error in the browser's console fails it.
// Pictures of the menu, the level and the victory go to --out (victory-half.png: the victory at
// half the phone's pixels, the README's picture).
//   node browser_test.mjs --site build/web/site --out build/web/screenshots
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { serve } from "../../tools/web_server/serve.mjs";
import { launch, phone } from "./chromium.mjs";

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const site = arg("--site", "build/web/site");
const out = arg("--out", "build/web/screenshots");
fs.mkdirSync(out, { recursive: true });

const kMenu = "UIMainMenuScreen";
const kVictory = "UIVictoryScreen";
const kShape = "Shape Red(Clone)";
const kSlot = "Finish Red 2";
const kStoredLevel = "Core.PlayerData.PlayerCurrentGameLevelComponent";

const server = await serve({ root: site, port: 0 });
const url = `http://127.0.0.1:${server.port}/`;
const { browser, close } = await launch();
const problems = [];
const step = (text) => console.log("browser test: " + text);

try {
  const page = await browser.newPage();
  await page.emulate(phone);
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push("console error: " + message.text());
    }
  });
  page.on("pageerror", (error) => problems.push("page error: " + error.message));
  page.on("requestfailed", (request) => {
    problems.push("request failed: " + request.url() + " " + request.failure()?.errorText);
  });
  page.on("request", (request) => {
    if (!request.url().startsWith("http://127.0.0.1:") && !request.url().startsWith("data:") &&
        !request.url().startsWith("blob:")) {
      problems.push("a request outside 127.0.0.1: " + request.url());
    }
  });

  const report = () => page.evaluate(() => window.railshapes.report());
  const screenIs = (name, timeout = 60000) => page.waitForFunction(
      (n) => window.railshapes && window.railshapes.report()?.openScreen === n,
      { polling: 100, timeout }, name);

  await page.goto(url, { waitUntil: "load" });
  await screenIs(kMenu);
  step("main menu open");
  // The page itself must be the phone's screen: no scrolling, the canvas at full resolution.
  const layout = await page.evaluate(() => ({
    scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
    canvasW: document.getElementById("canvas").width,
    canvasH: document.getElementById("canvas").height,
  }));
  assert.deepEqual(layout, { scrollW: 390, scrollH: 844, canvasW: 1170, canvasH: 2532 },
                   "the canvas fills the phone's screen at its pixel ratio");
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: path.join(out, "menu.png") });

  const start = await page.evaluate(() => window.railshapes.button("ButtonStartGame"));
  assert.ok(start, "the Start button is on the screen");
  await page.touchscreen.tap(start.x, start.y);
  await page.waitForFunction((shape) => window.railshapes.object(shape) !== null,
                             { polling: 100, timeout: 30000 }, kShape);
  await new Promise((r) => setTimeout(r, 1000));
  step("level 1 open: " + (await report()).level);
  await page.screenshot({ path: path.join(out, "level.png") });

  // A finger on the shape, drawn toward its slot, lifted there.
  const from = await page.evaluate((n) => window.railshapes.object(n), kShape);
  const to = await page.evaluate((n) => window.railshapes.object(n), kSlot);
  assert.ok(from && to, "the shape and its slot are on the screen");
  await page.touchscreen.touchStart(from.x, from.y);
  await new Promise((r) => setTimeout(r, 100));
  for (let i = 1; i <= 8; ++i) {
    const t = i / 8;
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    await new Promise((r) => setTimeout(r, 20));
  }
  await page.touchscreen.touchEnd();
  step("dragged the shape toward its slot");
  await new Promise((r) => setTimeout(r, 400));
  const inPlay = await report();
  await screenIs(kVictory, 30000);
  const won = await report();
  step(`victory; stored level index ${won.playerData[kStoredLevel]}`);
  await new Promise((r) => setTimeout(r, 800));
  await page.screenshot({ path: path.join(out, "victory.png") });
  // A lighter copy at half the phone's pixels, for the README.
  await page.screenshot({ path: path.join(out, "victory-half.png"),
                          clip: { x: 0, y: 0, width: 390, height: 844, scale: 0.5 } });

  await page.reload({ waitUntil: "load" });
  await screenIs(kMenu);
  const after = await report();
  assert.equal(after.playerData[kStoredLevel], 1, "the stored level index survives the reload");
  step("after the reload the stored level index is 1");

  // The phone turned: the canvas follows at the same pixel ratio, and turns back.
  await page.setViewport({ ...phone.viewport, width: 844, height: 390 });
  await page.waitForFunction(() => window.railshapes.report().screen.width === 2532,
                             { polling: 100, timeout: 10000 });
  await page.setViewport(phone.viewport);
  await page.waitForFunction(() => window.railshapes.report().screen.height === 2532,
                             { polling: 100, timeout: 10000 });
  step("turned to landscape and back, the canvas followed");

  // A mouse works too: a click on Start opens the next level.
  const again = await page.evaluate(() => window.railshapes.button("ButtonStartGame"));
  assert.ok(again, "the Start button is on the screen after the turn");
  await page.mouse.click(again.x, again.y);
  await page.waitForFunction(() => window.railshapes.report().openScreen !== "UIMainMenuScreen",
                             { polling: 100, timeout: 30000 });
  step("a mouse click on Start left the main menu");
  console.log(`browser test: frame CPU time in play ${inPlay.frameCpuMs.toFixed(2)} ms`);
} catch (error) {
  problems.push(String(error && error.stack ? error.stack : error));
} finally {
  await close();
  server.close();
}

if (problems.length > 0) {
  console.error("browser test failed:\n  " + problems.join("\n  "));
  process.exit(1);
}
console.log("browser test: passed; pictures in " + out);
