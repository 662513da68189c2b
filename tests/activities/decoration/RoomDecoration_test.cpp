/*
 * Plays the room decoration scene in a headless game and checks the pictures it builds, what a tap
 * on a category changes, where the sparkle appears and when the scene counts as complete. Tests
 * that tap start with openRoom, which waits until the scene takes touches, and then use press,
 * which taps one category's button and lets a moment pass. The building test looks at the scene
 * before any time has passed.
 */
#include "activities/decoration/RoomDecoration.h"

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

RoomDecoration* openRoom(PackGame& game) {
    game.open(RoomDecoration::createScene());
    // The scene registers for touches 1 s after it is built, so 1.05 s leaves a small margin. A
    // tap sent earlier would be ignored.
    game.engine().advance(1.05);
    return game.layer<RoomDecoration>();
}

void press(PackGame& game, const RoomDecoration& room, int category) {
    game.tapOn(*room.itemPanel().button(category));
    game.engine().advance(0.25);
}

struct BuiltSprite {
    const char* picture;
    Vec2 position;
    int z;
    std::uint8_t opacity;
};

}  // namespace

TEST(RoomDecoration, BuildsTheBedAndTheUndecoratedDefault) {
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        PackGame game(landscape ? 1024 : 768, landscape ? 768 : 1024);
        game.open(RoomDecoration::createScene());
        const RoomDecoration* room = game.layer<RoomDecoration>();
        ASSERT_NE(room, nullptr);
        // One table serves both orientations, so the places must not depend on the window's shape.
        // Categories 0 and 1 start invisible at opacity 0, while category 2 already shows its
        // Item_0 picture.
        const std::array<std::pair<const stage::Sprite*, BuiltSprite>, 4> expected{{
            {room->bed(), {"RD_bed.png", {640, 259}, 4, 255}},
            {room->decoration(0), {"RD_Use_1_Item_1.png", {621, 350}, 5, 0}},
            {room->decoration(1), {"RD_Use_2_Item_1.png", {209, 264}, 3, 0}},
            {room->decoration(2), {"RD_Use_3_Item_0.png", {637, 312}, 5, 254}},
        }};
        for (const auto& [sprite, built] : expected) {
            SCOPED_TRACE(built.picture);
            EXPECT_EQ(sprite->parent(), room);
            EXPECT_EQ(sprite->fileName(), built.picture);
            EXPECT_EQ(sprite->position(), built.position);
            EXPECT_EQ(sprite->localZOrder(), built.z);
            EXPECT_EQ(sprite->opacity(), built.opacity);
        }
        EXPECT_EQ(room->background()->fileName(), "RD_bg.png");
    }
}

TEST(RoomDecoration, DefaultPictureNeverComesBack) {
    PackGame game;
    RoomDecoration* room = openRoom(game);
    // The run ends on Item_1 and never meets Item_0, so going round the pictures restarts at 1,
    // not at the default.
    for (int tap = 1; tap <= 21; ++tap) {
        press(game, *room, 2);
        EXPECT_NE(room->decoration(2)->fileName(), "RD_Use_3_Item_0.png") << "tap " << tap;
    }
    EXPECT_EQ(room->decoration(2)->fileName(), "RD_Use_3_Item_1.png");
}

TEST(RoomDecoration, EachCategorySparklesWhereItsDecorationHangs) {
    PackGame game;
    RoomDecoration* room = openRoom(game);
    const std::array<Vec2, 3> hangs{{{621, 350}, {209, 264}, {637, 312}}};
    for (int i = 0; i < 3; ++i) {
        press(game, *room, i);
        ASSERT_EQ(game.sparkles().size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(game.sparkles().back()->position(), hangs[static_cast<std::size_t>(i)]);
    }
}

TEST(RoomDecoration, ThirdCategoryCompletesAfterManyTapsOnTheOthers) {
    PackGame game;
    RoomDecoration* room = openRoom(game);
    // Twenty-four taps on the first two categories leave the scene incomplete; a single tap on the
    // third then completes it.
    for (int round = 0; round < 12; ++round) {
        press(game, *room, 0);
        press(game, *room, 1);
    }
    EXPECT_NE(room->tag(), kCompletionTag);
    press(game, *room, 2);
    EXPECT_EQ(room->tag(), kCompletionTag);
    EXPECT_EQ(game.celebrations().size(), 1u);
}
