// How fast the bundle loads and plays in headless Chromium: the time to the game's first frame
// and to the title, and the frame times (update, drawing and presentation) over a level played
// at real speed, at 1024x768 and 1920x1080. The figures are printed, not judged: a shared
// machine's timings are no test, and the benchmarks hold the engine's own targets.
import assert from "node:assert/strict";
import {test} from "node:test";
import {completionsOf, isLogLine, openPage, percentile, readScript, waitForGameTime} from "./browser.mjs";
import {servedBrowser} from "./fixture.mjs";

const served = servedBrowser();

async function measure(viewport, scriptName) {
    const script = readScript(scriptName);
    const context = await served.browser.createBrowserContext();
    const {page, console: lines} = await openPage(context, `${served.origin}/?script=${scriptName}&offline&events`, {viewport});
    await page.waitForFunction(() => window.velvetlantern.firstFrameAt > 0, {timeout: 30000, polling: 10});
    const firstFrame = await page.evaluate(() => window.velvetlantern.firstFrameAt);
    // The game's own loading screen shows for two seconds before the title.
    let title = 0;
    while (!title) {
        const [now, at] = await page.evaluate(() => [Module._vl_now(), performance.now()]);
        if (now >= 2.0) title = at;
        else await new Promise((done) => setTimeout(done, 10));
    }
    await waitForGameTime(page, script.until, 120000);
    const times = await page.evaluate(() => window.velvetlantern.frameTimes);
    await context.close();
    const sorted = [...times].sort((a, b) => a - b);
    const figure = (share) => percentile(sorted, share).toFixed(2);
    console.log(`${viewport.width}x${viewport.height} ${scriptName}: first frame ${firstFrame.toFixed(0)} ms, ` +
                `title ${title.toFixed(0)} ms after loading; ${sorted.length} frames: ` +
                `p50 ${figure(0.5)} ms, p90 ${figure(0.9)} ms, p99 ${figure(0.99)} ms, ` +
                `longest ${sorted[sorted.length - 1].toFixed(2)} ms`);
    assert.ok(sorted.length > script.until * 30, `only ${sorted.length} frames in ${script.until} s`);
    // The level was played, not only shown.
    assert.equal(completionsOf(lines.events.filter((line) => !isLogLine(line))), script.completions);
}

test("frame times at 1024x768", async () => {
    await measure({width: 1024, height: 768, deviceScaleFactor: 1}, "playthroughs/02-hand-ornaments.txt");
});

test("frame times at 1920x1080", async () => {
    await measure({width: 1920, height: 1080, deviceScaleFactor: 1}, "playthroughs/02-hand-ornaments-phone.txt");
});
