// What the browser tests share: the bundle served on 127.0.0.1, and Debian's Chromium started
// headless through puppeteer-core, each run in a fresh profile of its own.
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";
import {serveBundle} from "../../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const sourceDir = resolve(here, "../..");
export const bundleDir = process.env.VL_WEB_BUNDLE || join(sourceDir, "build-web/bundle");
export const nativeProgram = process.env.VL_NATIVE_PROGRAM || join(sourceDir, "build/desktop/velvetlantern");

// Chromium from $CHROMIUM, else the first of its usual names on the PATH.
export function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
        } catch {
            // not this one
        }
    }
    throw new Error("no Chromium found: install Debian's chromium or set CHROMIUM");
}

export async function startServer() {
    const server = await serveBundle(bundleDir, 0);
    return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), "velvetlantern-chromium-"));
    const args = [
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox cannot start as root.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args, userDataDir: profile});
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// A page whose console lines are kept, split into the game's event lines (JSON objects) and the
// rest.
export async function openPage(browser, url, {viewport} = {}) {
    const page = await browser.newPage();
    if (viewport) await page.setViewport(viewport);
    const console = {events: [], other: []};
    page.on("console", (message) => {
        const text = message.text();
        if (text.startsWith("{")) console.events.push(text);
        else console.other.push(text);
    });
    page.on("pageerror", (error) => console.other.push("page error: " + error.message));
    await page.goto(url, {waitUntil: "load"});
    return {page, console};
}

// What a shipped script holds: its events, and the checks its comment lines name.
export function readScript(name) {
    const text = readFileSync(join(sourceDir, name), "utf8");
    const script = {events: [], until: null, scenes: null, completions: null};
    for (const line of text.split("\n")) {
        const words = line.trim().split(/\s+/);
        if (words[0] === "#") {
            if (words[1] === "until") script.until = Number(words[2]);
            if (words[1] === "expect" && words[2] === "scenes") script.scenes = words.slice(3);
            if (words[1] === "expect" && words[2] === "completions") script.completions = Number(words[3]);
            continue;
        }
        if (words.length < 2 || words[0] === "") continue;
        const event = {time: Number(words[0]), kind: words[1]};
        if (words.length >= 4) [event.x, event.y] = [Number(words[2]), Number(words[3])];
        script.events.push(event);
    }
    return script;
}

export const isLogLine = (line) => JSON.parse(line).kind === "log";

// The scenes the event lines name, loading screens left out, as a script expects them.
export const scenesOf = (lines) =>
    lines.map((line) => JSON.parse(line)).filter((e) => e.kind === "scene" && e.name !== "LoadingScreen").map((e) => e.name);

export const completionsOf = (lines) =>
    lines.map((line) => JSON.parse(line)).filter((e) => e.kind === "sound" && e.op === "playEffect" && e.file === "ViewDone.mp3").length;

// Seconds of game time since launch, as the page's game counts them.
export const gameTime = (page) => page.evaluate(() => (window.velvetlantern.started ? Module._vl_now() : -1));

export async function waitForGameTime(page, seconds, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while ((await gameTime(page)) < seconds) {
        if (Date.now() > deadline) throw new Error(`the game did not reach ${seconds} s in time`);
        await new Promise((done) => setTimeout(done, 50));
    }
}

export function percentile(sorted, share) {
    return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}
