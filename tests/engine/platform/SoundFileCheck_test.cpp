/*
 * Writes small files into a scratch directory and checks what soundFileProblem says of them:
 * nothing for a file that can play, otherwise a text with the reason. The table test builds its
 * files in memory from mp3Frame and id3Tag, while the last test reads real sounds from the build
 * tree.
 */
#include "engine/platform/SoundFileCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/ScratchDirectory.h"

namespace {

// One MPEG-1 layer III frame at 128 kbit/s and 44.1 kHz: a header and 413 bytes of silence.
std::string mp3Frame() {
    std::string frame = "\xFF\xFB\x90";
    frame.push_back('\0');
    frame.resize(417, '\0');
    return frame;
}

// An ID3v2 tag holding `size` bytes, as taggers put before the sound.
std::string id3Tag(int size) {
    std::string tag = "ID3\x04";
    tag.append(2, '\0');
    // The size goes out as four 7-bit digits, highest first, because ID3v2 keeps the top bit of
    // each size byte clear: 3000 becomes 0, 0, 23, 56, as 23 * 128 + 56 = 3000. The ten header
    // bytes are not counted in it.
    for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((size >> shift) & 0x7F));
    tag.append(static_cast<std::size_t>(size), 'T');
    return tag;
}

struct SoundCase {
    const char* name;
    std::string bytes;
    const char* problem;  // a part of the reason; null for a file that can play
};

TEST(SoundFileCheck, TellsSoundsFromFilesThatCannotBeOne) {
    const std::string frame = mp3Frame();
    std::string garbledSecond = frame + frame;
    // Index 417 is the first byte of the second frame, so that frame loses its 0xFF sync byte
    // while the first stays whole.
    garbledSecond[frame.size()] = 'x';
    const SoundCase cases[] = {
        {"two frames", frame + frame, nullptr},
        {"one frame, the whole file", frame, nullptr},
        {"a tag, then frames", id3Tag(3000) + frame + frame, nullptr},
        {"a little junk before the frames", std::string(7, '\0') + frame + frame, nullptr},
        {"Ogg", "OggS\0\x02", nullptr},
        {"WAVE", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), nullptr},
        {"empty", "", "empty file"},
        {"a web page", "<html>404</html>", "not a sound file"},
        {"the first frame cut", frame.substr(0, 200), "cut short"},
        {"the second frame garbled", garbledSecond, "not a sound file"},
        {"a tag alone", id3Tag(100), "a tag and no sound"},
        {"RIFF but not WAVE", std::string("RIFF\x24\0\0\0AVI LIST", 16), "not a sound file"},
    };
    const ScratchDirectory dir;
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same .mp3 name, so Ogg and WAVE must be accepted in spite of
        // the extension.
        dir.write("sound.mp3", c.bytes);
        const std::optional<std::string> problem = stage::soundFileProblem(dir / "sound.mp3");
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, std::nullopt);
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    EXPECT_TRUE(stage::soundFileProblem(dir / "missing.mp3").has_value());
    EXPECT_EQ(stage::soundFileProblem(dir.path().string()), "not a regular file");
}

TEST(SoundFileCheck, ThePacksOwnSoundsPlay) {
    for (const char* name : {"TapButton.mp3", "music.mp3", "ViewDone.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(stage::soundFileProblem(std::string(VL_BINARY_DIR "/assets/") + name), std::nullopt);
    }
}

}  // namespace
