// The browser draws the same pixels as the native program's four-pixel loops: a level played in
// exact steps to its end, at 1920x1080, gives the same last frame in both. The WebAssembly build
// has SIMD lowerings of its own that no native test runs, and a fault in one shows here.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, test} from "node:test";
import {inflateSync} from "node:zlib";
import {nativeProgram, openPage, readScript, sourceDir} from "./browser.mjs";
import {servedBrowser} from "./fixture.mjs";

const served = servedBrowser();
let folder;

before(() => {
    folder = mkdtempSync(join(tmpdir(), "vl-pixels-"));
});
after(() => {
    if (folder) rmSync(folder, {recursive: true, force: true});
});

// The red, green and blue of every pixel of an 8-bit RGB or RGBA PNG, as the native program
// writes them.
function pngColours(file) {
    const bytes = readFileSync(file);
    let width = 0, height = 0, channels = 0;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at), type = bytes.toString("ascii", at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.equal(body[8], 8, "8 bits a channel");
            channels = {2: 3, 6: 4}[body[9]];
            assert.ok(channels, `colour type ${body[9]}`);
        }
        if (type === "IDAT") data.push(body);
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const colours = Buffer.alloc(width * height * 3);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? row[i - channels] : 0, up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            const paeth = () => {
                const p = left + up - upLeft;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                return a <= b && a <= c ? left : b <= c ? up : upLeft;
            };
            const predicted = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
            row[i] = (row[i] + predicted) & 255;
        }
        for (let x = 0; x < width; ++x) row.copy(colours, (y * width + x) * 3, x * channels, x * channels + 3);
        previous = row;
    }
    return {width, height, colours};
}

async function compareLastFrames(scriptName) {
    const {until} = readScript(scriptName);
    const shot = join(folder, "native.png");
    execFileSync(nativeProgram, ["--headless", "--offline", "--seed", "1", "--size", "1920x1080", "--script",
                                 join(sourceDir, scriptName), "--until", String(until), "--screenshot-at", `${until}:${shot}`],
                 {env: {...process.env, STAGE_PIXELS_PER_VECTOR: "4"}});
    const native = pngColours(shot);
    const context = await served.browser.createBrowserContext();
    const {page} = await openPage(context, `${served.origin}/?script=${scriptName}&fast&offline`,
                                  {viewport: {width: 1920, height: 1080, deviceScaleFactor: 1}});
    await page.waitForFunction(() => window.velvetlantern.finished, {timeout: 120000, polling: 50});
    const [width, height, encoded] = await page.evaluate(() => {
        const {frameWidth, frameHeight} = window.velvetlantern;
        const pixels = new Uint8Array(Module.HEAPU8.buffer, Module._vl_frame_pixels(), frameWidth * frameHeight * 4);
        let text = "";
        for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
        return [frameWidth, frameHeight, btoa(text)];
    });
    await context.close();
    assert.deepEqual([width, height], [native.width, native.height]);
    const web = Buffer.from(encoded, "base64");
    let differing = 0, first = "";
    for (let i = 0; i < width * height; ++i) {
        const same = web[i * 4] === native.colours[i * 3] && web[i * 4 + 1] === native.colours[i * 3 + 1] &&
                     web[i * 4 + 2] === native.colours[i * 3 + 2];
        if (same) continue;
        if (!differing) first = ` first at ${i % width},${Math.floor(i / width)}`;
        ++differing;
    }
    assert.equal(differing, 0, `${differing} pixels differ at ${until} s,${first}`);
}

test("the hand ornaments end on the native program's pixels", async () => {
    await compareLastFrames("playthroughs/02-hand-ornaments-phone.txt");
});

test("the doli decoration ends on the native program's pixels", async () => {
    await compareLastFrames("playthroughs/15-doli-decoration-phone.txt");
});
