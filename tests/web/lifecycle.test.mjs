// The page's life: Escape and the browser's Back are the phone's back key, and the exit
// question's Yes leaves to the end page; a hidden page is the game's background; sharing offers
// the picture as a download.
import assert from "node:assert/strict";
import {mkdtempSync, readdirSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {test} from "node:test";
import {gameTime, openPage, waitForGameTime} from "./browser.mjs";
import {servedBrowser} from "./fixture.mjs";

const served = servedBrowser();

const parsed = (lines) => lines.map((line) => JSON.parse(line));
const bridgeCalls = (lines, method) => parsed(lines).filter((e) => e.kind === "bridge" && e.method === method).length;
const soundCalls = (lines, op) => parsed(lines).filter((e) => e.kind === "sound" && e.op === op).length;

async function waitFor(page, check, what) {
    const deadline = (await gameTime(page)) + 5;
    while (!check()) {
        assert.ok((await gameTime(page)) < deadline, what);
        await new Promise((done) => setTimeout(done, 20));
    }
}

// The title, once its buttons take touches.
async function openTitle(context) {
    const opened = await openPage(context, `${served.origin}/?offline&events`, {viewport: {width: 1024, height: 768}});
    await waitForGameTime(opened.page, 4.05, 30000);
    return opened;
}

test("Escape and Back ask to leave, and Yes leaves the game to its end page", async () => {
    const context = await served.browser.createBrowserContext();
    const {page, console} = await openTitle(context);
    await page.keyboard.press("Escape");
    await waitFor(page, () => bridgeCalls(console.events, "exitGameAdPopup") === 1, "Escape did not ask");
    const askedAt = parsed(console.events).find((e) => e.method === "exitGameAdPopup").t;
    assert.notEqual(await page.evaluate(() => window.velvetlantern.hostButtonToClient(0)), null);
    // Escape again is the dialog's back key: No.
    await page.keyboard.press("Escape");
    assert.equal(await page.evaluate(() => window.velvetlantern.hostButtonToClient(0)), null);

    // The title takes its back key again once its busy second is over.
    await waitForGameTime(page, askedAt + 1.1, 10000);
    await page.evaluate(() => history.back());
    await waitFor(page, () => bridgeCalls(console.events, "exitGameAdPopup") === 2, "Back did not ask");
    const [x, y] = await page.evaluate(() => window.velvetlantern.hostButtonToClient(0));
    await Promise.all([page.waitForNavigation({timeout: 10000}), page.mouse.click(x, y)]);
    assert.match(page.url(), /\/end\.html$/);
    await context.close();
});

test("a hidden page pauses the game and silences its sound, and shown again resumes them", async () => {
    const context = await served.browser.createBrowserContext();
    const {page, console} = await openTitle(context);
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, {timeout: 5000});
    const hiddenAt = await gameTime(page);
    assert.equal(soundCalls(console.events, "pauseBackgroundMusic"), 1);
    // Silent whatever the game asks, until the page shows again.
    await page.waitForFunction(() => Module.stageAudio.context.state === "suspended", {timeout: 5000});
    assert.equal(soundCalls(console.events, "resumeBackgroundMusic"), 0);
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden, {timeout: 5000});
    await waitFor(page, () => soundCalls(console.events, "resumeBackgroundMusic") === 1, "not resumed");
    await page.waitForFunction(() => Module.stageAudio.context.state === "running", {timeout: 5000});
    // No time passed for the game while it was hidden.
    assert.ok((await gameTime(page)) - hiddenAt < 0.5);
    await context.close();
});

test("the title's share button offers the picture as a download", async () => {
    const folder = mkdtempSync(join(tmpdir(), "velvetlantern-downloads-"));
    const context = await served.browser.createBrowserContext({downloadBehavior: {policy: "allow", downloadPath: folder}});
    try {
        const {page, console} = await openTitle(context);
        const [x, y] = await page.evaluate(() => window.velvetlantern.designToClient(864, 713));
        await page.mouse.click(x, y);
        await waitFor(page, () => bridgeCalls(console.events, "shareImage") === 1, "no share");
        const deadline = Date.now() + 10000;
        while (!readdirSync(folder).includes("velvetlantern.png")) {
            assert.ok(Date.now() < deadline, "no download");
            await new Promise((done) => setTimeout(done, 50));
        }
        const png = readFileSync(join(folder, "velvetlantern.png"));
        assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
        // The whole design area, as the game draws it for a share.
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1024, 768]);
    } finally {
        await context.close();
        rmSync(folder, {recursive: true, force: true});
    }
});
