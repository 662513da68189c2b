/*
 * Keeps one fixed table that ties each level number to the factory of its scene, and answers
 * lookups in it. A request for a scene goes through findLevel to the matching row and then calls
 * that row's factory. The table is constant and nothing here caches a scene, so two requests for
 * the same number run the factory twice. An unknown number gives a null pointer, which callers
 * have to test before use.
 */
#include "menus/LevelTable.h"

#include <algorithm>
#include <array>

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

// The size is written out, so it must grow with the rows: a 21st row does not compile, while a
// missing one leaves a zeroed last row with level 0 and a null factory. Levels 7 and 8 share one
// factory that takes no argument, so the table itself does not tell the scene which of the two was
// asked for.
const std::array<LevelEntry, 20> kLevels{{
    {kMainScreenLevel, "MainScreen", "Title screen", &MainScreen::createScene, {}},
    {1, "Manicure_Girl", "Bride manicure", &Manicure_Girl::createScene, {}},
    {2, "HandOrnamentView", "Hand ornaments", &HandOrnamentView::createScene, {}},
    {3, "Pedicure_Leg_Part_Girl", "Bride foot soak", &Pedicure_Leg_Part_Girl::createScene, "Pedicure_Girl"},
    {4, "LegOrnamentView", "Leg ornaments", &LegOrnamentView::createScene, {}},
    {5, "Manicure_Daddy", "Groom manicure", &Manicure_Daddy::createScene, {}},
    {6, "Pedicure_Leg_Part_Daddy", "Groom foot soak", &Pedicure_Leg_Part_Daddy::createScene,
     "Pedicure_Daddy"},
    {7, "HaldiMaking", "Bride haldi paste", &HaldiMaking::createScene, "Haldi"},
    {8, "HaldiMaking", "Groom haldi paste", &HaldiMaking::createScene, "MenHaldi"},
    {9, "SpaView", "Bride spa", &SpaView::createScene, {}},
    {10, "ManSpaView", "Groom spa", &ManSpaView::createScene, {}},
    {11, "MakeupView", "Makeup", &MakeupView::createScene, {}},
    {12, "DressupView", "Bride dress-up", &DressupView::createScene, {}},
    {13, "ManDressUp", "Groom dress-up", &ManDressUp::createScene, {}},
    {14, "PhotoShoot", "Photo shoot", &PhotoShoot::createScene, {}},
    {15, "DoliView", "Doli decoration", &DoliView::createScene, {}},
    {16, "RoomDecoration", "Room decoration", &RoomDecoration::createScene, {}},
    {17, "Khir", "Cooking khir", &Khir::createScene, {}},
    {18, "Shiro", "Cooking shiro", &Shiro::createScene, {}},
    {kLevelScreenLevel, "LevelScreen", "Level screen", &LevelScreen::createScene, {}},
}};

}  // namespace

std::span<const LevelEntry> levelTable() {
    return kLevels;
}

const LevelEntry* findLevel(int level) {
    // A linear search, in which the first row with the number wins; a duplicate further down would
    // never be reached.
    const auto* found = std::find_if(kLevels.begin(), kLevels.end(),
                                     [level](const LevelEntry& e) { return e.level == level; });
    // The end position is not a row and must not be read, so it is turned into null.
    return found == kLevels.end() ? nullptr : found;
}

std::shared_ptr<stage::Scene> createSceneForLevel(int level) {
    const LevelEntry* entry = findLevel(level);
    // The row is tested before its factory, since a null row has no field to read.
    if (entry == nullptr || entry->create == nullptr) return nullptr;
    return entry->create();
}
