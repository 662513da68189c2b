// The local server and one browser shared by the tests of a file: started before its first test
// and closed after its last. The fields are there once the first test runs.
import {after, before} from "node:test";
import {launchBrowser, startServer} from "./browser.mjs";

export function servedBrowser() {
    const served = {server: null, origin: "", browser: null};
    before(async () => {
        Object.assign(served, await startServer());
        served.browser = await launchBrowser();
    });
    after(async () => {
        await served.browser?.close();
        served.server?.close();
    });
    return served;
}
