/*
 * Checks the bridge from the game to its Android activity, using a headless platform that records
 * each call instead of making it. An operation with an activity method must produce one call with
 * the right class, method, signature and argument, or none if the method does not exist. Sharing
 * also saves the running scene as a PNG in the writable folder, so those tests show a picture,
 * share it, then read the file back and look at its pixels. Globals are reset before every new
 * engine because they outlive it.
 */
#include "common/BridgeClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "common/GameLayer.h"
#include "common/SceneHelpers.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/GameBoot.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using stage::HeadlessEngine;

// Written with slashes, as JNI names classes. Both the expected calls and removeMethod() rely on
// it being the class the bridge uses.
constexpr const char* kActivity = "org/stagekit/cpp/AppActivity";

// One operation and the call it must cause. An argument of nullopt means the Java method takes no
// parameter, which is not the same as passing an empty string.
struct OutgoingCase {
    void (*operation)();
    const char* method;
    std::optional<std::string> argument;
};

// One table for both tests below, built on first use. Method names must match letter for letter,
// since Java names are case sensitive: ShowFullScreenAd starts with a capital, unlike the others.
const std::vector<OutgoingCase>& outgoingCalls() {
    static const std::vector<OutgoingCase> cases = {
        {&BridgeClass::showBannerAd, "showBannerAd", std::nullopt},
        {&BridgeClass::hideBannerAd, "hideBannerAd", std::nullopt},
        {&BridgeClass::showFullScreenAd, "ShowFullScreenAd", std::nullopt},
        {&BridgeClass::requestFullScreenAd, "requestFullScreenAd", std::nullopt},
        {&BridgeClass::shareImage, "shareImage", std::string("imageNameToSave.png")},
        {&BridgeClass::moreApps, "moreApps", std::nullopt},
        {&BridgeClass::rateUs, "rateUs", std::nullopt},
        {&BridgeClass::exitGameAdPopup, "exitGameAdPopup", std::nullopt},
    };
    return cases;
}

TEST(BridgeClass, EachOperationCallsItsActivityMethod) {
    for (const OutgoingCase& c : outgoingCalls()) {
        SCOPED_TRACE(c.method);
        resetGameGlobals();
        // A new engine for each case starts with an empty call list, so the count of one belongs
        // to this operation alone. No scene is shown here, and the share must still call the
        // activity.
        HeadlessEngine headless(packOptions());
        c.operation();
        const auto& calls = headless.platform().calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].classPath, kActivity);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.argument ? "(Ljava/lang/String;)V" : "()V");
        EXPECT_EQ(calls[0].argument, c.argument);
    }
}

TEST(BridgeClass, AMissingActivityMethodMakesTheCallDoNothing) {
    for (const OutgoingCase& c : outgoingCalls()) {
        SCOPED_TRACE(c.method);
        resetGameGlobals();
        HeadlessEngine headless(packOptions());
        headless.platform().removeMethod(kActivity, c.method);
        c.operation();
        EXPECT_TRUE(headless.platform().calls().empty());
    }
}

TEST(BridgeClass, TrackingPermissionNeedsNoActivity) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    // Has no row in outgoingCalls() because it makes no platform call, while every row there
    // expects exactly one.
    BridgeClass::requestTrakingPermission();
    EXPECT_TRUE(headless.platform().calls().empty());
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

stage::Image readShare(const HeadlessEngine& headless) {
    const std::vector<std::uint8_t> bytes = readBytes(headless.writablePath() + kShareFileName);
    std::optional<stage::Image> image = stage::decodePng(bytes, kShareFileName);
    return image ? *image : stage::Image{};
}

// A scene of one layer showing `picture` over the design area.
void showPicture(HeadlessEngine& headless, const std::string& picture) {
    auto scene = stage::Scene::create();
    // make_shared only runs the constructor, so init() has to be called by hand before the layer
    // is filled.
    auto layer = std::make_shared<GameLayer>(TouchGating::Listener, 1.0f);
    layer->init();
    // The centre of the 1024x768 design area, so a picture of that size covers all of it and any
    // pixel shows its colour.
    createSprite(layer.get(), picture, {512, 384}, 0, 1, 1);
    scene->addChild(layer);
    showScene(headless, std::move(scene));
}

TEST(BridgeClass, ASecondShareOverwritesTheFirstPicture) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    headless.writePicture("first.png", 1024, 768, {250, 0, 0, 255});
    headless.writePicture("second.png", 1024, 768, {0, 0, 250, 255});
    const std::string path = headless.writablePath() + kShareFileName;

    showPicture(headless, "first.png");
    BridgeClass::shareImage();
    // Read now, because the second share writes to the same path and these bytes would be gone.
    const std::vector<std::uint8_t> first = readBytes(path);
    const auto firstTime = std::filesystem::last_write_time(path);
    showPicture(headless, "second.png");
    BridgeClass::shareImage();

    EXPECT_NE(readBytes(path), first);
    // Not strictly later: on a file system with coarse timestamps two quick writes can carry the
    // same time. The changed bytes above are the proof of the overwrite.
    EXPECT_GE(std::filesystem::last_write_time(path), firstTime);
    const stage::Image shared = readShare(headless);
    ASSERT_EQ(shared.width(), 1024);
    EXPECT_EQ(shared.pixel(512, 384), (stage::Color4B{0, 0, 250, 255}));
    // A single PNG in the folder shows that the second share reused the name instead of adding a
    // numbered file beside the first.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(headless.writablePath())) {
        if (entry.path().extension() == ".png") ++pictures;
    }
    EXPECT_EQ(pictures, 1);
}

std::vector<std::string> temporaryFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(BridgeClass, AShareOntoAFullDiskLeavesNoPictureBehindAndStillCallsTheActivity) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    headless.writePicture("first.png", 1024, 768, {250, 0, 0, 255});
    showPicture(headless, "first.png");
    BridgeClass::shareImage();
    const std::string path = headless.writablePath() + kShareFileName;
    // An older picture must really be there, or its absence after the failed share would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(path));

    // Room for a part of the picture, not all of it.
    headless.engine().files().setFileWriter(diskWithRoomFor(1000));
    // Starts after the successful share, so the one line expected below comes from the failed one.
    LogCapture log;
    BridgeClass::shareImage();
    // The activity is still called with the same file name, so a leftover older picture would pass
    // for the new one.
    EXPECT_FALSE(std::filesystem::exists(path)) << "neither half a picture nor the older one";
    EXPECT_TRUE(temporaryFilesIn(headless.writablePath()).empty());
    EXPECT_EQ(log.countTagged("png"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    const auto& calls = headless.platform().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].argument, std::optional<std::string>(kShareFileName));
}

TEST(BridgeClass, ALinkNamedLikeTheShareIsReplacedNotFollowed) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    ScratchDirectory outside;
    outside.write("precious.txt", "someone else's file");
    const std::string path = headless.writablePath() + kShareFileName;
    // The link sits at the very path the share writes to. Writing through it would replace the
    // text outside the folder and leave the link in place; the checks below rule out both.
    std::filesystem::create_symlink(outside / "precious.txt", path);
    headless.writePicture("first.png", 1024, 768, {250, 0, 0, 255});
    showPicture(headless, "first.png");
    BridgeClass::shareImage();

    EXPECT_EQ(outside.read("precious.txt"), "someone else's file");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readShare(headless).pixel(512, 384), (stage::Color4B{250, 0, 0, 255}));
}

struct PhoneShareCase {
    int width;
    int height;
};

TEST(BridgeClass, APhoneShareCoversTheMirroredMarginsAtTheDesignSize) {
    constexpr PhoneShareCase kCases[] = {{1920, 1080}, {1080, 1920}};
    for (const PhoneShareCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        resetGameGlobals();
        HeadlessEngine headless(packOptions(c.width, c.height));
        const bool portrait = c.height > c.width;
        // Written before launch, because the loading screen is built during it, and turned to
        // match the design size, which is 768x1024 in portrait.
        headless.writePicture("LoadingScreen.png", portrait ? 768 : 1024, portrait ? 1024 : 768,
                              kMarkedColour);
        // The loading screen: a squeezed layer whose background has mirrored copies.
        launchGame();
        // Without the phone squeeze there would be no margins, and the pixel checks would pass
        // without testing the copies.
        ASSERT_TRUE(isPhone);
        BridgeClass::shareImage();

        const stage::Image shared = readShare(headless);
        const bool landscape = c.width > c.height;
        ASSERT_EQ(shared.width(), landscape ? 1024 : 768);
        ASSERT_EQ(shared.height(), landscape ? 768 : 1024);
        // The bands beyond the squeezed layer's own background: only the copies cover them.
        const int w = shared.width();
        const int h = shared.height();
        // The squeeze works along the longer side, so the margins lie at its two ends. Using along
        // and across lets one loop serve both orientations.
        const int along = landscape ? w : h;
        const int across = landscape ? h : w;
        for (int edge : {0, 100, along - 101, along - 1}) {
            for (int i = 0; i < across; i += 7) {
                const int x = landscape ? edge : i;
                const int y = landscape ? i : edge;
                ASSERT_EQ(shared.pixel(x, y), kMarkedColour) << "at " << x << "," << y;
            }
        }
    }
}

}  // namespace
