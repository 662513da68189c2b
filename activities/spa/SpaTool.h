#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/core/Vec2.h"

// What a spa tool does to the face; the scene answers the finger by the kind alone.
enum class SpaToolKind {
    Brush,    // rubbed over the whole face, paints its page's mask on
    Shower,   // wets every drop; its page's mask washes off drop by drop
    Towel,    // wipes the shown drops away, and its page's dirt with them
    Slice,    // lies on a free eye; with both eyes covered the page's shower is offered
    Pad,      // lies under a free eye; with both eyes covered the dark circles fade away
    Steamer,  // works once its upper half has been held over the face for 5 s
    Puff,     // works once its picture has been held over the face for 5 s
};

// The particle system that goes with a tool while it is in the hand.
enum class SpaParticles { None, Water, Steam, PinkLight };

// What a towel wipes off with the drops.
enum class SpaDirt { None, Dust, BlackDots };

// A sound played while a tool rubs, at most once in so many seconds.
struct RubSound {
    const char* file = nullptr;
    float everySeconds = 0.0f;
};

// The tool used flags that a task sets when it is finished, as a set of flag numbers (0 to 31).
using SpaFlags = std::uint32_t;

constexpr SpaFlags spaFlags(std::initializer_list<int> flags) {
    SpaFlags set = 0;
    for (const int flag : flags) set |= SpaFlags{1} << static_cast<unsigned>(flag);
    return set;
}

// One tool of the spa's side panel: what it is, where it lies, and what finishing with it gives.
struct SpaTool {
    // The tools both spas have. A twin's own tool takes a number none of them has.
    static constexpr int kNone = -1;
    static constexpr int kBrush1 = 0;
    static constexpr int kShower1 = 1;
    static constexpr int kTowel1 = 2;
    static constexpr int kBrush2 = 3;
    static constexpr int kShower2 = 4;
    static constexpr int kTowel2 = 5;
    static constexpr int kSteamer = 6;
    static constexpr int kSlice1 = 12;
    static constexpr int kSlice2 = 13;
    static constexpr int kShower3 = 14;
    static constexpr int kTowel3 = 15;
    static constexpr int kPowder = 16;
    static constexpr int kPad1 = 18;
    static constexpr int kPad2 = 19;

    // The active tool while it is in the hand, and how other tools name it.
    int number = kNone;
    SpaToolKind kind = SpaToolKind::Brush;
    const char* panelPicture = nullptr;
    const char* inHandPicture = nullptr;
    // On the side panel, and the page it shows on.
    stage::Vec2 panelAt{};
    int page = 0;
    // Its scale on its page, as a part of the fitted scale.
    float fit = 1.0f;
    bool panelFlipped = false;
    bool inHandFlipped = false;
    float panelRotation = 0.0f;
    SpaParticles particles = SpaParticles::None;
    // Loops from the pick-up until the tool leaves the hand.
    const char* loopSound = nullptr;
    // The face mask (0 or 1) a brush paints or a shower washes off; kNone for none.
    int mask = kNone;
    SpaDirt dirt = SpaDirt::None;
    RubSound rub{};
    // A brush whose head is its picture's upper left corner; otherwise the picture lies on the
    // finger and the stroke comes from where the finger holds it.
    bool headAtCorner = false;
    // Its rub sound is stopped once more as the next tool is offered.
    bool hushesAtHandOver = false;
    // Offered once its step is done; kNone for none.
    std::array<int, 2> unlocks{kNone, kNone};
    // The tool used flags its finished task sets.
    SpaFlags finishes = 0;
};
