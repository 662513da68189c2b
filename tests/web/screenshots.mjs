// Pictures of the game in headless Chromium, as a player's browser shows it: each shipped script
// plays at real speed and the page is taken at the moment named.
//   node tests/web/screenshots.mjs FOLDER [FILE]
// writes a landscape tablet (devicePixelRatio 2) and a portrait phone, two levels each, and the
// README's picture (docs/web-tablet.png when FOLDER is docs).
import {mkdirSync} from "node:fs";
import {join} from "node:path";
import {launchBrowser, openPage, startServer, waitForGameTime} from "./browser.mjs";

const tablet = {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const phone = {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const shots = [
    {file: "tablet-haldi-paste.png", viewport: tablet, script: "playthroughs/07-bride-haldi-paste.txt", at: 24},
    {file: "tablet-dress-up.png", viewport: tablet, script: "playthroughs/12-bride-dress-up.txt", at: 27},
    {file: "phone-hand-ornaments.png", viewport: phone, script: "playthroughs/02-hand-ornaments-phone-portrait.txt", at: 14},
    {file: "phone-doli.png", viewport: phone, script: "playthroughs/15-doli-decoration-phone-portrait.txt", at: 19.9},
];
const readme = {file: "web-tablet.png", viewport: {...tablet, deviceScaleFactor: 1}, script: shots[0].script, at: 24};

const folder = process.argv[2];
if (!folder) {
    console.error("usage: node tests/web/screenshots.mjs FOLDER");
    process.exit(2);
}
mkdirSync(folder, {recursive: true});
const {server, origin} = await startServer();
const browser = await launchBrowser();
try {
    const only = process.argv[3];
    const wanted = (folder.replace(/\/$/, "").endsWith("docs") ? [readme] : shots).filter((s) => !only || s.file === only);
    await Promise.all(wanted.map(async (shot) => {
        const context = await browser.createBrowserContext();
        const {page} = await openPage(context, `${origin}/?script=${shot.script}&offline`, {viewport: shot.viewport});
        await waitForGameTime(page, shot.at, 120000);
        await page.screenshot({path: join(folder, shot.file)});
        console.log(`${join(folder, shot.file)}: ${shot.script} at ${shot.at} s`);
        await context.close();
    }));
} finally {
    await browser.close();
    server.close();
}
