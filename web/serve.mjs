// Serves the browser bundle on 127.0.0.1 only: node web/serve.mjs BUNDLE [--port N].
// The tests use serveBundle() to start and stop a server of their own.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {fileURLToPath} from "node:url";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
};

export function serveBundle(folder, port = 0) {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        try {
            const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
            let file = normalize(join(root, path));
            if (file !== root && !file.startsWith(root + sep)) throw new Error("outside the bundle");
            if ((await stat(file)).isDirectory()) file = join(file, "index.html");
            const body = await readFile(file);
            response.writeHead(200, {
                "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                // The service worker keeps its own copy; the server's answers are always fresh.
                "Cache-Control": "no-cache",
            });
            response.end(request.method === "HEAD" ? undefined : body);
        } catch {
            response.writeHead(404, {"Content-Type": "text/plain"});
            response.end("not found\n");
        }
    });
    return new Promise((done, fail) => {
        server.once("error", fail);
        server.listen(port, "127.0.0.1", () => done(server));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, ...rest] = process.argv.slice(2);
    const at = rest.indexOf("--port");
    const port = at >= 0 ? Number(rest[at + 1]) : 8080;
    if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
        console.error("usage: node web/serve.mjs BUNDLE [--port N]");
        process.exit(2);
    }
    const server = await serveBundle(folder, port);
    console.log(`velvetlantern: serving ${folder} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
