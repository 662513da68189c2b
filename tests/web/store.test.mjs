// Settings survive a reload and a tab closed just after a write; after one visit the game loads
// and plays with the server gone; the browser can install the page.
import assert from "node:assert/strict";
import {test} from "node:test";
import {gameTime, openPage, startServer, waitForGameTime} from "./browser.mjs";
import {servedBrowser} from "./fixture.mjs";

const served = servedBrowser();

const parsed = (lines) => lines.map((line) => JSON.parse(line));
const storeKeys = (lines) => parsed(lines).filter((e) => e.kind === "store").map((e) => e.key);
const storeLogs = (lines) => parsed(lines).filter((e) => e.kind === "log" && e.text.includes("[store]"));

// Both of the launch's settings (the ad scale, then the first hand-over's mark) are in the
// browser's storage.
async function waitForSettingsKept(page) {
    await waitForGameTime(page, 1.1, 30000);
    await page.waitForFunction(() => window.velvetlantern.persisted >= 2, {timeout: 30000});
}

test("a reload keeps the settings: the first hand-over is marked once per installation", async () => {
    const context = await served.browser.createBrowserContext();
    const {page, console} = await openPage(context, `${served.origin}/?offline&events`);
    await waitForSettingsKept(page);
    assert.deepEqual(storeKeys(console.events), ["AdScaleRatio", "isTrakingPermissionShown"]);

    console.events.length = 0;
    await page.reload({waitUntil: "load"});
    await waitForGameTime(page, 2.5, 30000);
    // The mark survived: the second visit does not set it again, and read a whole file.
    assert.deepEqual(storeKeys(console.events), ["AdScaleRatio"]);
    assert.deepEqual(storeLogs(console.events), []);
    await context.close();
});

test("a tab closed just as the settings are written keeps them whole", async () => {
    const context = await served.browser.createBrowserContext();
    const first = await openPage(context, `${served.origin}/?offline&events`);
    await waitForSettingsKept(first.page);
    // Another visit rewrites the settings at launch; its tab is closed at once, mid-write.
    const second = await openPage(context, `${served.origin}/?offline&events`);
    await second.page.waitForFunction(() => window.velvetlantern.started, {timeout: 30000});
    await second.page.close();
    await first.page.close();

    const third = await openPage(context, `${served.origin}/?offline&events`);
    await waitForGameTime(third.page, 2.5, 30000);
    assert.deepEqual(storeLogs(third.console.events), []);
    assert.deepEqual(storeKeys(third.console.events), ["AdScaleRatio"]);
    await context.close();
});

test("after one visit the game loads and reaches the level screen with the server gone", async () => {
    const own = await startServer();
    const context = await served.browser.createBrowserContext();
    const {page, console} = await openPage(context, `${own.origin}/?offline&events`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    own.server.closeAllConnections();
    await new Promise((done) => own.server.close(done));

    console.events.length = 0;
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.velvetlantern.started, {timeout: 30000});
    // The title's Play, where the shipped scripts tap it.
    await waitForGameTime(page, 4.05, 30000);
    const [x, y] = await page.evaluate(() => window.velvetlantern.designToClient(236.16, 389.16));
    await page.mouse.click(x, y);
    const deadline = (await gameTime(page)) + 5;
    while (!parsed(console.events).some((e) => e.kind === "scene" && e.name === "LevelScreen")) {
        assert.ok((await gameTime(page)) < deadline, "the level screen did not open");
        await new Promise((done) => setTimeout(done, 50));
    }
    await context.close();
});

test("the page can be installed: the browser finds nothing missing in its manifest and worker", async () => {
    // The browser's own profile: a private context can install nothing.
    const {page} = await openPage(served.browser, `${served.origin}/?offline`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const {errors, data} = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    assert.equal(JSON.parse(data).display, "fullscreen");
    assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    await page.close();
});
