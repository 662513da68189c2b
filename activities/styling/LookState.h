#pragma once

#include <array>
#include <span>

namespace stage {
class Sprite;
}

// The look chosen for the bride and the groom, carried from scene to scene for the life of the
// process: makeup and the dress-ups write it, the spa clears part of it, the styling scenes and
// the photo shoot show it again. Each value is the 1-based number of the item picked in its
// category, or 0 when nothing was picked and the scene keeps its default layer. Plain globals
// with the names the game has always used: the game runs on one thread.
extern int WhichHairTouch;
extern int WhichTikkaTouch;
extern int WhichEyeBallTouch;
extern int WhichEyeShadowTouch;
extern int WhichBlushTouch;
extern int WhichLipstickTouch;
extern int WhichEaringTouch;
extern int WhichNecklaceTouch;
extern int WhichBindi;
extern int WhichDressTouch;
extern int WhichBangleTouch;
// Element c holds the item of groom category c + 1; the groom scene has two categories.
extern std::array<int, 20> WhichManDressTouch;

// A category of the look: the global that holds its item and the "%d" pattern of its layer
// pictures.
struct LookCategory {
    int* choice;
    const char* pattern;
};

// The bride's nine makeup categories, in the order of the makeup tools (hair, tikka, eye colour,
// eye shadow, blush, lipstick, earrings, necklace, bindi).
[[nodiscard]] std::span<const LookCategory, 9> makeupLook();
inline constexpr LookCategory kDressLook{&WhichDressTouch, "DV_SidePanel1_Item%d.png"};
inline constexpr LookCategory kDressMaskLook{&WhichDressTouch, "DV_Mask%d.png"};
inline constexpr LookCategory kBangleLook{&WhichBangleTouch, "DV_SidePanel2_Item%d.png"};

// A character layer that shows a category of the look.
struct LookLayer {
    stage::Sprite* sprite;
    LookCategory category;
};

// The restore step of a scene that shows the look, run once its layers exist with their
// defaults: every layer whose category holds an item is made visible and shows that item.
void restoreLook(std::span<const LookLayer> layers);

// The groom's three outfit layers: layer c shows item WhichManDressTouch[c] of category c + 1,
// made fully opaque; the third has no choice of its own and follows the first category.
void restoreGroomOutfit(std::span<stage::Sprite* const, 3> layers);
// The picture of groom layer `layer` (0-2) for item `item`.
[[nodiscard]] const char* groomOutfitPattern(int layer);

// What a spa clears when it is built: the makeup and the dress, so that a new makeover starts.
// The tikka, the bangles and the groom's outfit stay.
void resetLookForSpa();
// Every value back to 0, as at program start; for a second run of the game in one process.
void resetLook();
