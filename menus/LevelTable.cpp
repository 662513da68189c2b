/*
 * Holds the constant table that ties a level number to its scene, title and factory, and answers
 * lookups on it. The table is checked while compiling, so a row out of order stops the build and
 * the lookups need no checks of their own. The activities are a window into the same array, not a
 * copy. A scene is built in two steps: the row is found by its number, then its factory is called,
 * and a null result from either step reaches the caller as a null scene.
 */
#include "menus/LevelTable.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "activities/cooking/Khir.h"
#include "activities/cooking/Shiro.h"
#include "activities/decoration/DoliView.h"
#include "activities/decoration/PhotoShoot.h"
#include "activities/decoration/RoomDecoration.h"
#include "activities/haldi/HaldiMaking.h"
#include "activities/handfoot/HandOrnamentView.h"
#include "activities/handfoot/LegOrnamentView.h"
#include "activities/handfoot/Manicure_Daddy.h"
#include "activities/handfoot/Manicure_Girl.h"
#include "activities/handfoot/Pedicure_Leg_Part_Daddy.h"
#include "activities/handfoot/Pedicure_Leg_Part_Girl.h"
#include "activities/spa/ManSpaView.h"
#include "activities/spa/SpaView.h"
#include "activities/styling/DressupView.h"
#include "activities/styling/MakeupView.h"
#include "activities/styling/ManDressUp.h"
#include "common/LevelChange.h"
#include "engine/scene/Scene.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"

namespace {

// Levels 7 and 8 share one scene and one factory, and the factory takes no argument, so the rows
// differ only in number, title and the scene handed over to. A row that leaves out handsOverTo
// keeps the empty default, meaning none.
constexpr auto kLevels = std::to_array<LevelEntry>({
    {.level = kMainScreenLevel,
     .scene = "MainScreen",
     .title = "Title screen",
     .create = &MainScreen::createScene},
    {.level = 1, .scene = "Manicure_Girl", .title = "Bride manicure", .create = &Manicure_Girl::createScene},
    {.level = 2,
     .scene = "HandOrnamentView",
     .title = "Hand ornaments",
     .create = &HandOrnamentView::createScene},
    {.level = 3,
     .scene = "Pedicure_Leg_Part_Girl",
     .title = "Bride foot soak",
     .create = &Pedicure_Leg_Part_Girl::createScene,
     .handsOverTo = "Pedicure_Girl"},
    {.level = 4,
     .scene = "LegOrnamentView",
     .title = "Leg ornaments",
     .create = &LegOrnamentView::createScene},
    {.level = 5,
     .scene = "Manicure_Daddy",
     .title = "Groom manicure",
     .create = &Manicure_Daddy::createScene},
    {.level = 6,
     .scene = "Pedicure_Leg_Part_Daddy",
     .title = "Groom foot soak",
     .create = &Pedicure_Leg_Part_Daddy::createScene,
     .handsOverTo = "Pedicure_Daddy"},
    {.level = 7,
     .scene = "HaldiMaking",
     .title = "Bride haldi paste",
     .create = &HaldiMaking::createScene,
     .handsOverTo = "Haldi"},
    {.level = 8,
     .scene = "HaldiMaking",
     .title = "Groom haldi paste",
     .create = &HaldiMaking::createScene,
     .handsOverTo = "MenHaldi"},
    {.level = 9, .scene = "SpaView", .title = "Bride spa", .create = &SpaView::createScene},
    {.level = 10, .scene = "ManSpaView", .title = "Groom spa", .create = &ManSpaView::createScene},
    {.level = 11, .scene = "MakeupView", .title = "Makeup", .create = &MakeupView::createScene},
    {.level = 12, .scene = "DressupView", .title = "Bride dress-up", .create = &DressupView::createScene},
    {.level = 13, .scene = "ManDressUp", .title = "Groom dress-up", .create = &ManDressUp::createScene},
    {.level = 14, .scene = "PhotoShoot", .title = "Photo shoot", .create = &PhotoShoot::createScene},
    {.level = 15, .scene = "DoliView", .title = "Doli decoration", .create = &DoliView::createScene},
    {.level = 16,
     .scene = "RoomDecoration",
     .title = "Room decoration",
     .create = &RoomDecoration::createScene},
    {.level = 17, .scene = "Khir", .title = "Cooking khir", .create = &Khir::createScene},
    {.level = 18, .scene = "Shiro", .title = "Cooking shiro", .create = &Shiro::createScene},
    {.level = kLevelScreenLevel,
     .scene = "LevelScreen",
     .title = "Level screen",
     .create = &LevelScreen::createScene},
});

// The title screen opens the table and the level screen closes it; the activities between them
// count up from the first without a gap, below the level screen's number.
constexpr bool activitiesCountUpFromTheFirst() {
    // The window below drops the first and last rows by position, so the two screens must really
    // sit there.
    if (kLevels.front().level != kMainScreenLevel || kLevels.back().level != kLevelScreenLevel) return false;
    // Starts at 1 and stops before the last index, so just the activities are visited. Row 1 must
    // carry kFirstActivityLevel + 1 - 1, the first activity's own number, and each later row one
    // more.
    for (std::size_t i = 1; i + 1 < kLevels.size(); ++i) {
        if (kLevels[i].level != kFirstActivityLevel + static_cast<int>(i) - 1) return false;
    }
    // The row before the last is the final activity, 18 here; its number must not reach that of
    // the level screen.
    return kLevels[kLevels.size() - 2].level < kLevelScreenLevel;
}
static_assert(activitiesCountUpFromTheFirst());

// Skips one row and takes two fewer than the table has: 20 rows give 18 activities, levels 1 to
// 18. A row added between the ends joins by itself.
constexpr std::span<const LevelEntry> kActivities = std::span(kLevels).subspan(1, kLevels.size() - 2);

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const LevelEntry> levelTable() {
    return kLevels;
}

std::span<const LevelEntry> activityLevels() {
    return kActivities;
}

int lastActivityLevel() {
    return kActivities.back().level;
}

const LevelEntry* findLevel(int level) {
    // Searches by number instead of using it as an index, since numbers may jump between the last
    // activity and the level screen.
    const auto* found = std::find_if(kLevels.begin(), kLevels.end(),
                                     [level](const LevelEntry& e) { return e.level == level; });
    return found == kLevels.end() ? nullptr : found;
}

std::shared_ptr<stage::Scene> createSceneForLevel(int level) {
    const LevelEntry* entry = findLevel(level);
    // An unknown number and a row whose factory is still null give the same answer, so a caller
    // that must tell them apart has to ask findLevel.
    if (entry == nullptr || entry->create == nullptr) return nullptr;
    return entry->create();
}
