"use strict";

// The game's sound on Web Audio: music and effects through two gain stages, files decoded by the
// browser the first time the game plays them. Browsers hold an audio context until the first
// touch; music asked for before then starts from its beginning when the context starts.
class GameAudio {
    // Longer effects are taken for damaged files, as on the desktop.
    static MAX_EFFECT_SECONDS = 60;

    constructor(refuse) {
        const Context = window.AudioContext || window.webkitAudioContext;
        this.context = Context ? new Context() : null;
        this.refuse = refuse;
        this.buffers = new Map();  // path -> Promise of an AudioBuffer or null
        this.music = null;
        this.effects = new Map();  // id -> playing or paused effect
        this.effectsPaused = false;
        this.hidden = false;
        if (!this.context) return;
        this.musicGain = this.context.createGain();
        this.effectsGain = this.context.createGain();
        this.musicGain.connect(this.context.destination);
        this.effectsGain.connect(this.context.destination);
    }

    // Called from the first touches and keys: browsers start audio only from a gesture.
    unlock() {
        if (this.context && this.context.state === "suspended" && !this.hidden) this.context.resume();
    }

    // Silent while the page is hidden, whatever the game asked for.
    setHidden(hidden) {
        this.hidden = hidden;
        if (!this.context) return;
        if (hidden) this.context.suspend();
        else this.context.resume();
    }

    offer(path, bytes, isMusic) {
        if (!this.context) return;
        const decoded = new Promise((resolve) => {
            this.context.decodeAudioData(bytes.buffer, resolve, () => resolve(undefined));
        }).then((buffer) => {
            if (!buffer) {
                this.refuse(path, "the browser cannot decode it");
                return null;
            }
            if (!isMusic && buffer.duration > GameAudio.MAX_EFFECT_SECONDS) {
                this.refuse(path, "it would play " + Math.floor(buffer.duration) + " s, longer than an effect may");
                return null;
            }
            return buffer;
        });
        this.buffers.set(path, decoded);
    }

    start(sound, gainNode) {
        const source = this.context.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = sound.loop;
        let output = gainNode;
        if (sound.pan) {
            const panner = this.context.createStereoPanner();
            panner.pan.value = Math.max(-1, Math.min(1, sound.pan));
            panner.connect(gainNode);
            output = panner;
        }
        if (sound.gain !== undefined && sound.gain !== 1) {
            const gain = this.context.createGain();
            gain.gain.value = sound.gain;
            gain.connect(output);
            output = gain;
        }
        source.connect(output);
        const offset = sound.loop ? sound.offset % sound.buffer.duration : Math.min(sound.offset, sound.buffer.duration);
        sound.startedAt = this.context.currentTime - offset;
        source.start(0, offset);
        sound.source = source;
        return source;
    }

    halt(sound) {
        if (!sound.source) return;
        sound.offset = this.context.currentTime - sound.startedAt;
        sound.source.onended = null;
        sound.source.stop();
        sound.source = null;
    }

    playMusic(path, loop) {
        if (!this.context) return;
        const music = {path, loop, offset: 0, paused: false, buffer: null, source: null};
        this.music = music;
        (this.buffers.get(path) || Promise.resolve(null)).then((buffer) => {
            if (this.music !== music || !buffer) return;
            music.buffer = buffer;
            if (!music.paused) this.start(music, this.musicGain);
        });
    }

    stopMusic() {
        if (this.music) this.halt(this.music);
        this.music = null;
    }

    pauseMusic() {
        if (!this.music || this.music.paused) return;
        this.halt(this.music);
        this.music.paused = true;
    }

    resumeMusic() {
        if (!this.music || !this.music.paused) return;
        this.music.paused = false;
        if (this.music.buffer) this.start(this.music, this.musicGain);
    }

    setMusicVolume(volume) {
        if (this.context) this.musicGain.gain.value = volume;
    }

    playEffect(id, path, loop, pan, gain) {
        if (!this.context) return;
        const effect = {path, loop, pan, gain, offset: 0, buffer: null, source: null};
        this.effects.set(id, effect);
        (this.buffers.get(path) || Promise.resolve(null)).then((buffer) => {
            if (this.effects.get(id) !== effect) return;
            if (!buffer) {
                this.effects.delete(id);
                return;
            }
            effect.buffer = buffer;
            if (!this.effectsPaused) this.startEffect(id, effect);
        });
    }

    startEffect(id, effect) {
        const source = this.start(effect, this.effectsGain);
        source.onended = () => {
            if (this.effects.get(id) === effect) this.effects.delete(id);
        };
    }

    stopEffect(id) {
        const effect = this.effects.get(id);
        if (!effect) return;
        this.halt(effect);
        this.effects.delete(id);
    }

    stopAllEffects() {
        for (const effect of this.effects.values()) this.halt(effect);
        this.effects.clear();
    }

    pauseEffects() {
        if (this.effectsPaused) return;
        this.effectsPaused = true;
        for (const effect of this.effects.values()) this.halt(effect);
    }

    resumeEffects() {
        if (!this.effectsPaused) return;
        this.effectsPaused = false;
        for (const [id, effect] of this.effects) {
            if (effect.buffer) this.startEffect(id, effect);
        }
    }

    setEffectsVolume(volume) {
        if (this.context) this.effectsGain.gain.value = volume;
    }
}
