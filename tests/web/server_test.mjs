// The web server's words and addresses: what `scripts/web` and `scripts/web --lan` print, the
// network address --lan picks, and the files it serves (gzip-compressed, with the types a
// browser needs, nothing from outside the site). It listens and connects on 127.0.0.1 only:
// --lan is checked by its dry run, which listens nowhere.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { announce, networkAddress, parseArguments, serve } from "../../tools/web_server/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const script = path.resolve(here, "../../tools/web_server/serve.mjs");

// The network address: the first IPv4 that is not loopback, else none.
const interfaceCases = [
  { name: "loopback only", interfaces: { lo: [{ family: "IPv4", address: "127.0.0.1", internal: true }] }, want: null },
  { name: "skips IPv6 and loopback", interfaces: {
      lo: [{ family: "IPv4", address: "127.0.0.1", internal: true }],
      eth0: [{ family: "IPv6", address: "fe80::1", internal: false },
             { family: "IPv4", address: "192.168.1.23", internal: false }] }, want: "192.168.1.23" },
  { name: "numeric family of older Node", interfaces: {
      wlan0: [{ family: 4, address: "10.0.0.7", internal: false }] }, want: "10.0.0.7" },
];
for (const c of interfaceCases) {
  assert.equal(networkAddress(c.interfaces), c.want, c.name);
}

// The words.
assert.deepEqual(announce(8123, null, false), [
  "web: serving the game at http://127.0.0.1:8123/ (open it in a browser)",
  "web: Ctrl-C stops the server"]);
assert.equal(announce(8123, "192.168.1.23", true)[1],
  "web: also listening on this machine's network address: http://192.168.1.23:8123/ " +
  "(open it on a phone on the same network)");
assert.match(announce(8123, null, true)[1], /no network address besides loopback/);
assert.throws(() => parseArguments(["--root", "x", "--port", "70000"]), /--port needs a number/);
assert.throws(() => parseArguments(["--root", "x", "--wide"]), /unknown option --wide/);

// The dry run of --lan prints the address this machine would be reached at, and listens nowhere.
const site = fs.mkdtempSync(path.join(os.tmpdir(), "railshapes-site-"));
fs.writeFileSync(path.join(site, "index.html"), "<!doctype html><title>t</title>" + "x".repeat(4000));
fs.writeFileSync(path.join(site, "game.wasm"), Buffer.alloc(1000, 7));
const dry = execFileSync(process.execPath, [script, "--root", site, "--lan", "--port", "8123",
                                            "--dry-run"], { encoding: "utf8" });
const lan = networkAddress();
assert.match(dry, /http:\/\/127\.0\.0\.1:8123\//);
assert.match(dry, lan ? new RegExp(`also listening on this machine's network address: http://${lan.replace(/\./g, "\\.")}:8123/`)
                      : /no network address besides loopback/);
assert.match(dry, /dry run: listening nowhere/);

// Serving, on loopback only.
const get = (port, file, headers = {}) => new Promise((resolve, reject) => {
  http.get({ host: "127.0.0.1", port, path: file, headers }, (response) => {
    const chunks = [];
    response.on("data", (c) => chunks.push(c));
    response.on("end", () => resolve({ response, body: Buffer.concat(chunks) }));
  }).on("error", reject);
});
const server = await serve({ root: site, port: 0 });
try {
  const page = await get(server.port, "/", { "accept-encoding": "gzip" });
  assert.equal(page.response.headers["content-encoding"], "gzip");
  assert.match(zlib.gunzipSync(page.body).toString(), /<title>t<\/title>/);
  assert.ok(page.body.length < 4000, "the page goes out compressed");
  const wasm = await get(server.port, "/game.wasm");
  assert.equal(wasm.response.headers["content-type"], "application/wasm");
  assert.equal(wasm.body.length, 1000, "uncompressed when the browser does not ask for gzip");
  assert.equal((await get(server.port, "/missing.js")).response.statusCode, 404);
  for (const outside of ["/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2fetc/passwd"]) {
    const status = (await get(server.port, outside)).response.statusCode;
    assert.ok(status === 403 || status === 404, outside + " is refused, not served");
  }
} finally {
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
}
console.log("server test: passed");
