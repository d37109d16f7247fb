// Serves the web build's site to a browser: on 127.0.0.1 at a port it prints, and with --lan
// also on this machine's own network address, for a phone on the same network. Files go out
// gzip-compressed when the browser accepts it, as a web server would send them.
//   node serve.mjs --root DIR [--port N] [--lan] [--dry-run]
// --dry-run prints what it would listen on and stops (listens nowhere).
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// The machine's own address on its network: the first IPv4 address that is not loopback.
export function networkAddress(interfaces = os.networkInterfaces()) {
  for (const list of Object.values(interfaces)) {
    for (const entry of list || []) {
      const v4 = entry.family === "IPv4" || entry.family === 4;
      if (v4 && !entry.internal) {
        return entry.address;
      }
    }
  }
  return null;
}

export function parseArguments(argv) {
  const options = { root: null, port: 0, lan: false, dryRun: false };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === "--root") {
      options.root = argv[++i];
    } else if (a === "--port") {
      options.port = Number(argv[++i]);
      if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
        throw new Error("--port needs a number from 0 to 65535");
      }
    } else if (a === "--lan") {
      options.lan = true;
    } else if (a === "--dry-run") {
      options.dryRun = true;
    } else {
      throw new Error("unknown option " + a);
    }
  }
  if (!options.root) {
    throw new Error("--root DIR is needed");
  }
  return options;
}

// The lines the server prints once it listens (port known).
export function announce(port, lanAddress, lan) {
  const lines = [`web: serving the game at http://127.0.0.1:${port}/ (open it in a browser)`];
  if (lan) {
    lines.push(lanAddress
      ? `web: also listening on this machine's network address: http://${lanAddress}:${port}/ ` +
        "(open it on a phone on the same network)"
      : "web: --lan: this machine has no network address besides loopback; serving on 127.0.0.1 only");
  }
  lines.push("web: Ctrl-C stops the server");
  return lines;
}

function handler(root) {
  const zipped = new Map();  // path -> {mtime, body}
  return (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith("/")) {
      name += "index.html";
    }
    const file = path.resolve(root, "." + name);
    // Only files inside the site, never a path that climbs out of it.
    if (!file.startsWith(path.resolve(root) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const headers = {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        // Always asked afresh, so a new build is seen at once (the service worker keeps the
        // offline copy).
        "Cache-Control": "no-cache",
      };
      const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
      if (!gzip) {
        headers["Content-Length"] = stat.size;
        response.writeHead(200, headers);
        fs.createReadStream(file).pipe(response);
        return;
      }
      let entry = zipped.get(file);
      if (!entry || entry.mtime !== stat.mtimeMs) {
        entry = { mtime: stat.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        zipped.set(file, entry);
      }
      headers["Content-Encoding"] = "gzip";
      headers["Content-Length"] = entry.body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : entry.body);
    });
  };
}

// Listens on 127.0.0.1 (and the network address with `lan`); resolves to {port, close}.
export function serve(options) {
  const handle = handler(options.root);
  const hosts = ["127.0.0.1"];
  const lanAddress = options.lan ? networkAddress() : null;
  if (lanAddress) {
    hosts.push(lanAddress);
  }
  const servers = [];
  const listen = (host, port) => new Promise((resolve, reject) => {
    const server = http.createServer(handle);
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
    servers.push(server);
  });
  return listen(hosts[0], options.port).then(async (first) => {
    const port = first.address().port;
    for (const host of hosts.slice(1)) {
      await listen(host, port);
    }
    return { port, lanAddress, close: () => servers.forEach((s) => s.close()) };
  });
}

const main = process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname);
if (main) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
    if (!fs.existsSync(path.join(options.root, "index.html"))) {
      throw new Error(options.root + " holds no index.html: build the web target first");
    }
  } catch (e) {
    console.error("web: " + e.message);
    process.exit(2);
  }
  if (options.dryRun) {
    const port = options.port || 8080;
    for (const line of announce(port, options.lan ? networkAddress() : null, options.lan)) {
      console.log(line.replace("Ctrl-C stops the server", "(dry run: listening nowhere)"));
    }
  } else {
    serve(options).then(({ port, lanAddress }) => {
      for (const line of announce(port, lanAddress, options.lan)) {
        console.log(line);
      }
    }).catch((e) => {
      console.error("web: cannot listen: " + e.message);
      process.exit(1);
    });
  }
}
