/*
 * Chooses a scene by a plain switch on the level number, calling the chosen class's static
 * createScene anew on each request and keeping nothing between calls.
 */
#include "menus/SceneRouter.h"

#include "activities/decoration/DoliView.h"
#include "activities/decoration/RoomDecoration.h"
#include "activities/handfoot/HandOrnamentView.h"
#include "activities/handfoot/LegOrnamentView.h"
#include "activities/handfoot/Manicure_Daddy.h"
#include "activities/handfoot/Manicure_Girl.h"
#include "engine/scene/Scene.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"

// Scenes are added here as they are built; a level without a scene opens nothing.
std::shared_ptr<stage::Scene> createSceneForLevel(int level) {
    switch (level) {
        case 0:
            return MainScreen::createScene();
        case 1:
            return Manicure_Girl::createScene();
        case 2:
            return HandOrnamentView::createScene();
        case 4:
            return LegOrnamentView::createScene();
        case 5:
            return Manicure_Daddy::createScene();
        case 15:
            return DoliView::createScene();
        case 16:
            return RoomDecoration::createScene();
        case 20:
            return LevelScreen::createScene();
        // Takes in 3, 6 to 14 and 17 to 19 as well as negative numbers and those above 20, so the
        // caller must check for null before using the result.
        default:
            return nullptr;
    }
}
