// Debian's Chromium, headless, for the web build's tests and figures: WebGL 2 drawn in software
// (SwiftShader), and nothing that talks to any address but 127.0.0.1 (no background
// networking, updates, sync, safe browsing or metrics; every host name resolves to nothing).
import fs from "node:fs";
import os from "node:os";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

// The driver is installed from this folder's lock file into build/web/driver (scripts/deps web).
const driver = process.env.RS_WEB_DRIVER ||
    path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/driver");
const puppeteer = createRequire(path.join(driver, "package.json"))("puppeteer-core");

export const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 " +
             "(KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36",
};

export function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
    if (candidate && fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error("no Chromium: scripts/deps web installs Debian's");
}

export async function launch() {
  const args = [
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-domain-reliability", "--disable-breakpad",
    "--disable-client-side-phishing-detection", "--disable-features=Translate,MediaRouter," +
      "OptimizationHints,AutofillServerCommunication,CertificateTransparencyComponentUpdater",
    "--no-first-run", "--no-default-browser-check", "--no-pings", "--metrics-recording-only",
    "--no-proxy-server", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    "--autoplay-policy=user-gesture-required",
  ];
  // Chromium's sandbox cannot start as root (CI containers); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "railshapes-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// The resident memory of this browser's renderer processes (the tab), in bytes.
export function rendererMemoryBytes(browser) {
  const root = browser.process()?.pid;
  const parents = new Map();
  const renderers = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const status = fs.readFileSync(`/proc/${entry}/status`, "utf8");
      parents.set(Number(entry), Number(/PPid:\s+(\d+)/.exec(status)[1]));
      if (fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").includes("--type=renderer")) {
        const rss = /VmRSS:\s+(\d+) kB/.exec(status);
        renderers.set(Number(entry), rss ? Number(rss[1]) * 1024 : 0);
      }
    } catch {
      // a process that ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, bytes] of renderers) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        total += bytes;
        break;
      }
    }
  }
  return total;
}
