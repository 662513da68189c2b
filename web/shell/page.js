"use strict";

// The browser host's page: starts the game at the window's size in device pixels, feeds it
// animation frames, pointers, keys and visibility, presents its frames, keeps its settings in
// the browser's storage and makes it work offline.
//
// Switches in the query, in any order:
//   script=playthroughs/NAME.txt  play a shipped script at real speed, as a demo
//   fast                          play the script in exact steps as fast as possible, to its end
//   offline                       the connectivity check answers "offline"
//   events                        every event line (as --events writes them) to the console

(() => {
    const query = new URLSearchParams(location.search);
    const scriptName = query.get("script");
    const switches = {
        // Only the shipped scripts: a plain file name in playthroughs/.
        script: scriptName && /^playthroughs\/[A-Za-z0-9._-]+\.txt$/.test(scriptName) ? scriptName : "",
        fast: query.has("fast"),
        offline: query.has("offline") || navigator.onLine === false,
        events: query.has("events"),
    };
    const canvas = document.getElementById("game");
    const message = document.getElementById("message");
    const context2d = canvas.getContext("2d", {alpha: false});
    const persistentDir = "/persistent";

    // The game's frame: the window in device pixels at start, within the largest the renderer
    // draws; its shape picks landscape or portrait design, as the desktop's --size does.
    const largestSide = 4096;
    const ratio = window.devicePixelRatio || 1;
    let frameWidth = Math.round((window.innerWidth || 1024) * ratio);
    let frameHeight = Math.round((window.innerHeight || 768) * ratio);
    const shrink = Math.min(1, largestSide / Math.max(frameWidth, frameHeight));
    frameWidth = Math.max(1, Math.round(frameWidth * shrink));
    frameHeight = Math.max(1, Math.round(frameHeight * shrink));
    canvas.width = frameWidth;
    canvas.height = frameHeight;

    const page = {
        started: false,
        finished: false,
        ended: false,
        frameTimes: [],
        // How many times the settings have reached the browser's storage.
        persisted: 0,
        firstFrameAt: 0,
        switches,
        frameWidth,
        frameHeight,
    };
    window.velvetlantern = page;

    function say(text) {
        message.textContent = text;
        message.hidden = false;
    }

    // The picture keeps its shape inside the window, with bars around it; a turned tablet
    // fits it anew.
    function fit() {
        const scale = Math.min(window.innerWidth / frameWidth, window.innerHeight / frameHeight);
        const width = frameWidth * scale;
        const height = frameHeight * scale;
        canvas.style.width = width + "px";
        canvas.style.height = height + "px";
        canvas.style.left = (window.innerWidth - width) / 2 + "px";
        canvas.style.top = (window.innerHeight - height) / 2 + "px";
    }
    fit();
    window.addEventListener("resize", fit);
    window.addEventListener("orientationchange", fit);

    // A window point to frame pixels.
    function framePoint(event) {
        const box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * frameWidth / box.width, (event.clientY - box.top) * frameHeight / box.height];
    }
    // Frame pixels, or a design point, to a window point, for tests that touch the game.
    page.frameToClient = (x, y) => {
        const box = canvas.getBoundingClientRect();
        return [box.left + x * box.width / frameWidth, box.top + y * box.height / frameHeight];
    };
    page.designToClient = (x, y) => page.frameToClient(Module._vl_design_to_frame(x, y, 0), Module._vl_design_to_frame(x, y, 1));
    // The host's dialog button `index` as a window point; null when no dialog is open.
    page.hostButtonToClient = (index) => {
        const x = Module._vl_host_button(index, 0);
        return x < 0 ? null : page.frameToClient(x, Module._vl_host_button(index, 1));
    };

    // The game's way out (the exit question's Yes) ends the program; the page then shows its
    // plain end page.
    function leave() {
        page.ended = true;
        location.replace("end.html");
    }
    function guarded(call) {
        if (page.ended) return undefined;
        try {
            return call();
        } catch (error) {
            if (error && error.name === "ExitStatus") {
                leave();
                return undefined;
            }
            // The game cannot go on after a fault in it: say so rather than freeze.
            page.ended = true;
            say("The game stopped. Reload the page to play again.");
            throw error;
        }
    }

    const audio = new GameAudio((path, reason) => {
        guarded(() => Module.ccall("stage_audio_refused", null, ["string", "string"], [path, reason]));
    });

    // Settings live in the browser's IndexedDB. The game replaces its settings file whole (a new
    // file renamed over the old) and then asks for the copy (engine/web/BrowserStoreWriter), which
    // IndexedDB takes in one transaction, so a tab closed at any moment keeps either the old
    // settings or the new ones, never a mix.
    let persisting = false;
    let persistAgain = false;
    function persist() {
        if (persisting) {
            persistAgain = true;
            return;
        }
        persisting = true;
        Module.FS.syncfs(false, (error) => {
            persisting = false;
            if (error) {
                guarded(() => Module.ccall("stage_storage_failed", null, ["string"], [String(error)]));
            } else {
                page.persisted += 1;
            }
            if (persistAgain) {
                persistAgain = false;
                persist();
            }
        });
    }
    function loadSettings() {
        Module.FS.mkdir(persistentDir);
        Module.FS.mount(Module.FS.filesystems.IDBFS, {}, persistentDir);
        Module.addRunDependency("settings");
        Module.FS.syncfs(true, (error) => {
            if (error) console.warn("velvetlantern: cannot read the kept settings:", error);
            try {
                Module.FS.mkdir(persistentDir + "/velvetlantern");
            } catch (exists) {
                // kept from an earlier visit
            }
            Module.removeRunDependency("settings");
        });
    }

    function loadScript() {
        if (scriptName && !switches.script) say("Only the shipped scripts play: script=playthroughs/NAME.txt");
        if (!switches.script) return;
        Module.addRunDependency("script");
        fetch(switches.script)
            .then((response) => (response.ok ? response.text() : Promise.reject(new Error(response.status))))
            .then((text) => {
                Module.FS.mkdirTree("/" + switches.script.substring(0, switches.script.lastIndexOf("/")));
                Module.FS.writeFile("/" + switches.script, text);
                Module.removeRunDependency("script");
            })
            .catch((error) => {
                say("The script " + switches.script + " cannot be read (" + error.message + ").");
                switches.script = "";
                switches.fast = false;
                Module.removeRunDependency("script");
            });
    }

    function present() {
        const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._vl_frame_pixels(), frameWidth * frameHeight * 4);
        context2d.putImageData(new ImageData(pixels, frameWidth, frameHeight), 0, 0);
    }

    // Frame times are kept for the first hour or so of play, for the tests that read them.
    const maxFrameTimes = 200000;
    let lastTime = 0;
    function frame(time) {
        if (page.ended) return;
        const began = performance.now();
        const steps = guarded(() => Module._vl_advance(lastTime ? (time - lastTime) / 1000 : 1 / 60));
        lastTime = time;
        if (page.ended) return;
        // A display faster than the game's 60 steps a second sees the same frame again.
        if (steps > 0) {
            present();
            if (!page.firstFrameAt) page.firstFrameAt = performance.now();
            if (page.frameTimes.length < maxFrameTimes) page.frameTimes.push(performance.now() - began);
        }
        if (guarded(() => Module._vl_has_ended())) {
            leave();
            return;
        }
        requestAnimationFrame(frame);
    }

    // A fast run takes about 40 ms of steps at a time, so that the page stays alive and the
    // console keeps up.
    function runFast() {
        const began = performance.now();
        let finished = false;
        while (!finished && performance.now() - began < 40) finished = guarded(() => Module._vl_run_fast(600)) === 1;
        if (page.ended) return;
        if (!finished) {
            setTimeout(runFast, 0);
            return;
        }
        guarded(() => Module._vl_draw());
        present();
        page.finished = true;
        console.log("velvetlantern: the script ran to its end at " + Module._vl_now().toFixed(3) + " s");
    }

    function start() {
        const refused = guarded(() => Module.ccall("vl_start", "number",
            ["number", "number", "number", "number", "string", "number"],
            [frameWidth, frameHeight, switches.offline ? 1 : 0, switches.events ? 1 : 0,
             switches.script ? "/" + switches.script : "", switches.fast ? 1 : 0]));
        if (refused !== 0) {
            say("The game cannot start: see the console.");
            return;
        }
        page.started = true;
        listen();
        if (switches.fast && Module._vl_is_fast()) runFast();
        else requestAnimationFrame(frame);
    }

    function listen() {
        const phases = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
        let askedForFullScreen = false;
        for (const [type, phase] of Object.entries(phases)) {
            canvas.addEventListener(type, (event) => {
                event.preventDefault();
                if (event.pointerType === "mouse" && type === "pointerdown" && event.button !== 0) return;
                if (type === "pointerdown") {
                    audio.unlock();
                    canvas.setPointerCapture(event.pointerId);
                    if (!askedForFullScreen && document.documentElement.requestFullscreen) {
                        askedForFullScreen = true;
                        document.documentElement.requestFullscreen({navigationUI: "hide"}).catch(() => {});
                    }
                }
                // Moves that came within one frame arrive as one event; the game wants them all.
                const moves = type === "pointermove" && event.getCoalescedEvents ? event.getCoalescedEvents() : [];
                for (const each of moves.length > 0 ? moves : [event]) {
                    const [x, y] = framePoint(each);
                    guarded(() => Module._vl_pointer(phase, event.pointerId, x, y));
                }
            });
        }
        // The browser's own gestures never act: no scrolling, zooming, pull-to-refresh or menus.
        for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick", "contextmenu"]) {
            document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
        }
        // Escape (and Backspace, as on the desktop) is the phone's back key; so is the browser's
        // Back, kept inside the game by a history entry of its own.
        const isBack = (event) => event.key === "Escape" || event.key === "Backspace";
        window.addEventListener("keydown", (event) => {
            audio.unlock();
            if (!isBack(event)) return;
            event.preventDefault();
            if (!event.repeat) guarded(() => Module._vl_back_key(1));
        });
        window.addEventListener("keyup", (event) => {
            if (!isBack(event)) return;
            event.preventDefault();
            guarded(() => Module._vl_back_key(0));
        });
        history.pushState({game: true}, "");
        window.addEventListener("popstate", () => {
            guarded(() => {
                Module._vl_back_key(1);
                Module._vl_back_key(0);
            });
            if (!page.ended) history.pushState({game: true}, "");
        });
        document.addEventListener("visibilitychange", () => {
            audio.setHidden(document.hidden);
            guarded(() => Module._vl_page_hidden(document.hidden ? 1 : 0));
            lastTime = 0;
        });
    }

    // A share picture goes to the browser's share sheet where it has one, else to a download.
    page.offerPicture = (path) => {
        const blob = new Blob([Module.FS.readFile(path)], {type: "image/png"});
        const file = typeof File === "function" ? new File([blob], "velvetlantern.png", {type: "image/png"}) : null;
        if (file && navigator.canShare && navigator.canShare({files: [file]})) {
            navigator.share({files: [file], title: "velvetlantern"}).catch(() => {});
            return;
        }
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = "velvetlantern.png";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };

    window.Module = {
        canvas,
        page,
        stageAudio: audio,
        stageStorage: {persist},
        preRun: [loadSettings, loadScript],
        onRuntimeInitialized: start,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
    };

    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch((error) => console.warn("velvetlantern: no offline copy:", error));
    }

    const game = document.createElement("script");
    game.src = "velvetlantern.js";
    game.onerror = () => say("The game cannot be loaded.");
    document.body.appendChild(game);
})();
