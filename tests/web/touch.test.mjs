// Real touches (the DevTools protocol's touch input) play a level from the title to its
// celebration and Next at real speed, in a landscape tablet at devicePixelRatio 2 and on a
// portrait phone, while a second touch rests still near the lower edge of the screen all along,
// as a child's wrist does.
import assert from "node:assert/strict";
import {test} from "node:test";
import {completionsOf, gameTime, isLogLine, openPage, readScript, scenesOf, waitForGameTime} from "./browser.mjs";
import {servedBrowser} from "./fixture.mjs";

const served = servedBrowser();

const point = (x, y, id) => ({x, y, id, radiusX: 6, radiusY: 6, force: 1});

async function playByTouch({viewport, scriptName, frame}) {
    const script = readScript(scriptName);
    const context = await served.browser.createBrowserContext();
    const {page, console} = await openPage(context, `${served.origin}/?offline&events`, {viewport});
    await page.waitForFunction(() => window.velvetlantern.started, {timeout: 30000});
    assert.deepEqual(await page.evaluate(() => [window.velvetlantern.frameWidth, window.velvetlantern.frameHeight]), frame);

    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
    const wrist = point(viewport.width * 0.1, viewport.height * 0.97, 9);
    await touch("touchStart", [wrist]);
    let finger = null;
    // A touch reaches the game a frame or two after it is sent: every later one waits as much
    // longer, so that the script's touches keep their spacing in frames.
    let late = 0;
    for (const event of script.events) {
        const due = event.time + late;
        for (let now = await gameTime(page); now < due; now = await gameTime(page)) {
            const wait = (due - now) * 1000;
            await new Promise((done) => setTimeout(done, wait > 30 ? wait - 15 : 1));
        }
        const [x, y] = await page.evaluate((dx, dy) => window.velvetlantern.designToClient(dx, dy), event.x, event.y);
        const moved = point(x, y, 1);
        if (event.kind === "down") {
            await touch("touchStart", [wrist, moved]);
        } else if (event.kind === "move") {
            await touch("touchMove", [wrist, moved]);
        } else if (event.kind === "up") {
            await touch("touchEnd", [moved]);
        } else {
            throw new Error(`a touch script cannot ${event.kind}`);
        }
        late = Math.max(late, (await gameTime(page)) - event.time);
        finger = event.kind === "up" ? null : moved;
    }
    assert.equal(finger, null);
    await waitForGameTime(page, script.until + late, 60000);
    await touch("touchEnd", [wrist]);
    const events = console.events.filter((line) => !isLogLine(line));
    await context.close();
    assert.deepEqual(scenesOf(events), script.scenes);
    assert.equal(completionsOf(events), script.completions);
}

test("a landscape tablet plays the bride's haldi paste by touch, with a wrist resting", async () => {
    await playByTouch({
        viewport: {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
        scriptName: "playthroughs/07-bride-haldi-paste.txt",
        frame: [2048, 1536],
    });
});

test("a portrait phone plays the hand ornaments by touch, with a wrist resting", async () => {
    await playByTouch({
        viewport: {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
        scriptName: "playthroughs/02-hand-ornaments-phone-portrait.txt",
        frame: [1080, 1920],
    });
});
