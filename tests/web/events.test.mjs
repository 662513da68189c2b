// The whole game played in the browser in exact steps gives the event lines of the native
// headless run, line for line (log lines aside: what each engine says of its own files differs).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {test} from "node:test";
import {isLogLine, nativeProgram, openPage, readScript, sourceDir} from "./browser.mjs";
import {servedBrowser} from "./fixture.mjs";

const scriptName = "playthroughs/whole-game.txt";
const served = servedBrowser();

function nativeEvents(extra) {
    const folder = mkdtempSync(join(tmpdir(), "velvetlantern-events-"));
    try {
        const file = join(folder, "events.jsonl");
        execFileSync(nativeProgram, ["--headless", "--offline", "--seed", "1", "--events", file, "--script", scriptName, ...extra],
                     {cwd: sourceDir, stdio: ["ignore", "ignore", "ignore"]});
        return readFileSync(file, "utf8").split("\n").filter((line) => line && !isLogLine(line));
    } finally {
        rmSync(folder, {recursive: true, force: true});
    }
}

test("the whole game played fast in the browser gives the native run's event lines", async () => {
    const until = readScript(scriptName).until;
    const context = await served.browser.createBrowserContext();
    const {page, console} = await openPage(context, `${served.origin}/?script=${scriptName}&fast&offline&events`);
    await page.waitForFunction(() => window.velvetlantern.finished, {timeout: 240000, polling: 250});
    // The page says so after its last event line, and the console keeps the page's order.
    const deadline = Date.now() + 10000;
    while (!console.other.some((line) => line.includes("ran to its end")) && Date.now() < deadline) {
        await new Promise((done) => setTimeout(done, 50));
    }
    const web = console.events.filter((line) => !isLogLine(line));
    await context.close();

    // Both runs end at the script's "# until" line.
    const native = nativeEvents(["--until", String(until)]);
    assert.ok(native.length > 600, `only ${native.length} native event lines`);
    assert.deepEqual(web, native);
    // Without --until the native run ends at the script's last event: the same lines, fewer.
    const toTheLastEvent = nativeEvents([]);
    assert.deepEqual(web.slice(0, toTheLastEvent.length), toTheLastEvent);
});
