#include "activities/decoration/PhotoShoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "common/PictureName.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CleanLook.h"
#include "tests/support/PackGame.h"
#include "tests/support/PhotoShootDriver.h"

using stage::Vec2;

namespace {

class PhotoShootTest : public ::testing::Test {
protected:
    // createScene() is an argument, so the scene is created before anything inside openLevel runs;
    // choices that should show on the couple have to be set before this call.
    static PhotoShoot& open(PackGame& game) {
        return game.openLevel<PhotoShoot>(14, PhotoShoot::createScene(), 2.05);
    }

    // Counts bursts by their sound, so a burst without ViewDone.mp3 would not be seen here.
    static int bursts(PackGame& game) { return game.engine().audioCount("playEffect", "ViewDone.mp3"); }

    // GoogleTest makes a new fixture for each test, so this member is constructed before the test
    // body and destroyed after it, around whatever the body writes to the global choices.
    CleanLook m_look;
};

}  // namespace

TEST_F(PhotoShootTest, WithNothingChosenTheCoupleWearsTheDefaults) {
    PackGame game;
    const PhotoShoot& scene = open(game);
    const BrideFigure& bride = scene.bride();
    EXPECT_EQ(bride.face.styled[0]->fileName(), "MV_Hair10.png");
    EXPECT_EQ(bride.face.styled[5]->fileName(), "MV_Lips1.png");
    EXPECT_EQ(bride.dress->fileName(), "DV_SidePanel1_Item1.png");
    EXPECT_FALSE(bride.bangles->isVisible());
    EXPECT_FALSE(bride.face.styled[1]->isVisible());
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(scene.groom().outfit[static_cast<std::size_t>(layer)]->fileName(),
                  pictureName(groomOutfitPattern(layer), 1));
    }
    EXPECT_EQ(scene.backdrop()->fileName(), "PhotoShoot_Bkg1.png");
}

// The couple is built as the dress-ups build them: the photo shoot shows every choice there.
TEST_F(PhotoShootTest, TheCoupleWearsTheLookChosenInTheStylingScenes) {
    // Writes through the pointers in the look table, giving each entry its own number: entry 0
    // gets 2, entry 5 gets 7. Two layers that were mixed up would therefore show the wrong file
    // name.
    for (std::size_t t = 0; t < makeupLook().size(); ++t) *makeupLook()[t].choice = static_cast<int>(t) + 2;
    WhichDressTouch = 6;
    WhichBangleTouch = 3;
    // The two numbers differ so that the third layer, which has no choice of its own, reveals
    // which of them it follows.
    WhichManDressTouch[0] = 4;
    WhichManDressTouch[1] = 5;
    PackGame game;
    const PhotoShoot& scene = open(game);
    const BrideFigure& bride = scene.bride();
    for (std::size_t t = 0; t < makeupLook().size(); ++t) {
        const stage::Sprite& layer = *bride.face.styled[t];
        EXPECT_EQ(layer.fileName(), pictureName(makeupLook()[t].pattern, static_cast<int>(t) + 2));
        EXPECT_TRUE(layer.isVisible()) << layer.fileName();
    }
    EXPECT_EQ(bride.dress->fileName(), "DV_SidePanel1_Item6.png");
    EXPECT_EQ(bride.mask->fileName(), "DV_Mask6.png");
    EXPECT_EQ(bride.bangles->fileName(), "DV_SidePanel2_Item3.png");
    EXPECT_TRUE(bride.bangles->isVisible());
    EXPECT_EQ(scene.groom().outfit[0]->fileName(), "MDV_Use_1_Item_4.png");
    EXPECT_EQ(scene.groom().outfit[1]->fileName(), "MDV_Use_2_Item_5.png");
    // The sehra comes with the sherwani of the same number.
    EXPECT_EQ(scene.groom().outfit[2]->fileName(), "MDV_Use_3_Item_4.png");
}

TEST_F(PhotoShootTest, FiveBackdropChangesComeBackToTheFirstWithABurstEachTime) {
    PackGame game;
    PhotoShoot& scene = open(game);
    PhotoShootDriver play(game.engine());
    for (int change = 1; change <= 5; ++change) {
        play.changeBackdrop();
        // The scene starts on backdrop 1, so change 1 expects 1 % 5 + 1 = 2, change 4 expects 5,
        // and change 5 expects 5 % 5 + 1 = 1.
        const std::string expected = pictureName("PhotoShoot_Bkg%d.png", change % 5 + 1);
        EXPECT_EQ(scene.backdrop()->fileName(), expected);
        // Its mirrored copies, which fill a phone's margins, change with it.
        for (const auto& copy : scene.backdrop()->children()) {
            // The cast to a reference throws if a child of the backdrop is not a Sprite, which
            // fails the test.
            EXPECT_EQ(dynamic_cast<const stage::Sprite&>(*copy).fileName(), expected);
        }
        EXPECT_EQ(bursts(game), change);
    }
    EXPECT_EQ(scene.backdropNumber(), 1);
}

TEST_F(PhotoShootTest, NextComesWithTheFirstBackdropChangeAndRetryNever) {
    PackGame game;
    PhotoShoot& scene = open(game);
    // Next has not appeared yet, so this tap must neither make the scene busy nor change the
    // level.
    game.tapOn(*scene.nextButton());
    game.engine().advance(1.0);
    EXPECT_FALSE(scene.isBusy());
    EXPECT_EQ(whichLevel, 14);

    PhotoShootDriver(game.engine()).changeBackdrop();
    // Looks for a running action instead of a size, since the button has only begun to appear; the
    // half second below lets it grow before it is tapped.
    EXPECT_GT(scene.nextButton()->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(scene.retryButton()->scale(), 0.0f);
    game.engine().advance(0.5);
    game.tapOn(*scene.nextButton());
    EXPECT_EQ(whichLevel, 15);
}

TEST_F(PhotoShootTest, ATapTurnsTheBrideOrTheGroomAndASecondTurnsThemBack) {
    PackGame game;
    PhotoShoot& scene = open(game);
    PhotoShootDriver play(game.engine());
    play.tapBride();
    // Turning flips the sign of the horizontal scale and keeps its size, 0.8 for the bride and
    // 0.85 for the groom. The tag marks the turned state and goes back to kInvalidTag with the
    // second tap.
    EXPECT_FLOAT_EQ(scene.bride().layer->scaleX(), -0.8f);
    EXPECT_EQ(scene.bride().layer->tag(), PhotoShoot::kTurnedTag);
    EXPECT_FLOAT_EQ(scene.groom().layer->scaleX(), 0.85f);
    play.tapGroom();
    EXPECT_FLOAT_EQ(scene.groom().layer->scaleX(), -0.85f);
    play.tapBride();
    EXPECT_FLOAT_EQ(scene.bride().layer->scaleX(), 0.8f);
    EXPECT_EQ(scene.bride().layer->tag(), stage::Node::kInvalidTag);
    EXPECT_FLOAT_EQ(scene.groom().layer->scaleX(), -0.85f);
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 3);
}

// The strips that turn the couple lie off their middles (the bride's 55 units to the left of
// her dress's centre): a tap anywhere in a strip turns its character round, and a second tap on
// the same spot turns it back, wherever the strip lies once the character is mirrored.
TEST_F(PhotoShootTest, ASecondTapOnTheSpotThatTurnedACharacterTurnsItBack) {
    struct Spot {
        bool bride;
        // In the strip, as a share of its width and height from its lower left corner.
        Vec2 inStrip;
    };
    constexpr Spot kSpots[] = {{true, {0.05f, 0.5f}},  {true, {0.5f, 0.3f}},  {true, {0.95f, 0.7f}},
                               {false, {0.05f, 0.5f}}, {false, {0.5f, 0.6f}}, {false, {0.95f, 0.4f}}};
    for (const Spot& spot : kSpots) {
        SCOPED_TRACE(testing::Message()
                     << (spot.bride ? "bride " : "groom ") << spot.inStrip.x << "," << spot.inStrip.y);
        PackGame game;
        const PhotoShoot& scene = open(game);
        const stage::Node& character = spot.bride ? *scene.bride().layer : *scene.groom().layer;
        const stage::Sprite& picture = spot.bride ? *scene.bride().dress : *scene.groom().outfit[0];
        const float facing = spot.bride ? 0.8f : 0.85f;
        const stage::Size size = picture.contentSize();
        const Vec2 corner{size.width * 0.5f - (spot.bride ? 130.0f : 100.0f), size.height * 0.5f - 300.0f};
        const Vec2 at =
            picture.convertToWorldSpace(corner + Vec2{150.0f * spot.inStrip.x, 600.0f * spot.inStrip.y});
        game.engine().tap(at);
        EXPECT_FLOAT_EQ(character.scaleX(), -facing);
        game.engine().tap(at);
        EXPECT_FLOAT_EQ(character.scaleX(), facing);
        EXPECT_EQ(character.tag(), stage::Node::kInvalidTag);
        game.engine().tap(at);
        EXPECT_FLOAT_EQ(character.scaleX(), -facing);
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 3);
    }
}

// Only a strip over each body turns them: a tap on the bride's head, or beside the couple, turns
// nobody; nor does a tap on the backdrop button while it still pulses.
TEST_F(PhotoShootTest, TapsOutsideTheBodiesTurnNobody) {
    PackGame game;
    PhotoShoot& scene = open(game);
    game.tapOn(*scene.bride().face.styled[5]);
    game.engine().tap({900, 300});
    // This first tap moves the backdrop from 1 to 2 with one burst. The second, 0.1 seconds later,
    // must neither change it again nor pass through to the couple.
    game.tapOn(*scene.backdropButton());
    game.engine().advance(0.1);
    game.tapOn(*scene.backdropButton());
    EXPECT_FLOAT_EQ(scene.bride().layer->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(scene.groom().layer->scaleX(), 0.85f);
    EXPECT_EQ(scene.backdropNumber(), 2);
    EXPECT_EQ(bursts(game), 1);
}

// The flash holds the scene for a second and leaves nothing behind: no picture saved, nothing
// shared.
TEST_F(PhotoShootTest, TheCameraFlashesHoldsTouchesForASecondAndSavesNothing) {
    PackGame game;
    PhotoShoot& scene = open(game);
    // Drops the platform calls made while the scene opened, so the check for none at the end
    // covers only the camera and what follows.
    game.engine().platform().clear();
    game.tapOn(*scene.cameraButton());
    EXPECT_EQ(game.engine().audioCount("playEffect", "camera.mp3"), 1);
    game.engine().advance(0.5);
    game.tapOn(*scene.backdropButton());
    EXPECT_EQ(scene.backdropNumber(), 1);
    // Brings the time since the flash to 0.5 + 0.55 = 1.05 seconds, just past the hold, so the
    // same tap that was ignored halfway now works.
    game.engine().advance(0.55);
    game.tapOn(*scene.backdropButton());
    EXPECT_EQ(scene.backdropNumber(), 2);
    EXPECT_TRUE(game.engine().platform().methods().empty());
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(game.engine().writablePath()) / "imageNameToSave.png"));
}

// Both of them stand inside the window, on either side of its middle, in either orientation.
TEST_F(PhotoShootTest, TheCoupleStandsSideBySideOnTheScreen) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        const PhotoShoot& scene = open(game);
        // The dress and the outfit belong to different figures with their own scales, so their
        // centres are compared in world coordinates and not by local position.
        const Vec2 bride = stage::HeadlessEngine::worldCentre(*scene.bride().dress);
        const Vec2 groom = stage::HeadlessEngine::worldCentre(*scene.groom().outfit[0]);
        const float middle = static_cast<float>(width) == 1024.0f ? 512.0f : 384.0f;
        EXPECT_LT(bride.x, middle);
        EXPECT_GT(groom.x, middle);
        // The lips stand for the head here; lying within 6 units of the dress's centre line shows
        // that the face sits above the body in both orientations.
        const Vec2 head = stage::HeadlessEngine::worldCentre(*scene.bride().face.styled[5]);
        EXPECT_NEAR(head.x, bride.x, 6.0f);
    }
}
