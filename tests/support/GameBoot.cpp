#include "tests/support/MenuFixture.h"

#include <unistd.h>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* name;
    int width;
    int height;
};

// The placeholder pack's sizes (assets/manifest/), so that hit tests land as they do in play.
constexpr std::array kBackgrounds{
    Picture{"LoadingScreen.png", 1024, 768},
    Picture{"MS_background.png", 1024, 768},
    Picture{"LS_Bg.png", 1024, 768},
};

constexpr std::array kButtons{
    Picture{"setting_MoreApp.png", 90, 90},   Picture{"setting_Rate.png", 90, 90},
    Picture{"setting_Share.png", 90, 90},     Picture{"setting_Sound_On.png", 90, 90},
    Picture{"setting_Sound_Off.png", 90, 90}, Picture{"setting_Home.png", 90, 90},
};

constexpr std::array kPictures{
    Picture{"LoadingText.png", 200, 50},    Picture{"LoadingTextDot.png", 12, 12},
    Picture{"MS_character.png", 400, 600},  Picture{"MS_Title1.png", 480, 600},
    Picture{"MS_TitlePart1.png", 400, 110}, Picture{"MS_TitlePart2.png", 420, 110},
    Picture{"MS_play.png", 220, 120},       Picture{"MS_ray.png", 300, 300},
    Picture{"LS_Next.png", 100, 120},       Picture{"star1.png", 32, 32},
};
constexpr stage::Color4B kPictureColour{200, 120, 60, 255};

constexpr int kCardWidth = 300;
constexpr int kCardHeight = 480;
constexpr int kNameWidth = 400;
constexpr int kNameHeight = 70;
constexpr int kLevelCount = 18;

// The test sound backend plays nothing: any bytes make a sound file exist.
constexpr std::array kSounds{"music.mp3",     "TapButton.mp3", "TapItem.mp3", "Sparkle_1.mp3",
                             "Sparkle_2.mp3", "ViewDone.mp3",  "TitleTap.mp3"};

constexpr const char* kTrailDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>60</real>
<key>duration</key><real>-1</real>
<key>emitterType</key><real>0</real>
<key>particleLifespan</key><real>0.6</real>
<key>speed</key><real>30</real>
<key>angleVariance</key><real>360</real>
<key>startParticleSize</key><real>40</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>textureFileName</key><string>star1.png</string>
</dict></plist>
)";

void writePicture(const fs::path& folder, const Picture& picture, stage::Color4B colour) {
    stage::Image image(picture.width, picture.height);
    image.clear(colour);
    stage::writePng(image, (folder / picture.name).string());
}

void writeText(const fs::path& folder, const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
}

// The folder of menu assets shared by the tests of one process, removed when it ends.
class MenuAssetFolder {
public:
    MenuAssetFolder() : m_path(fs::temp_directory_path() / ("vl-menu-assets-" + std::to_string(::getpid()))) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        for (const Picture& p : kBackgrounds) writePicture(m_path, p, kMenuBackgroundColour);
        for (const Picture& p : kButtons) writePicture(m_path, p, kMenuButtonColour);
        for (const Picture& p : kPictures) writePicture(m_path, p, kPictureColour);
        for (int i = 1; i <= kLevelCount; ++i) {
            const std::string n = std::to_string(i);
            writePicture(m_path, {("Level" + n + ".png").c_str(), kCardWidth, kCardHeight}, kPictureColour);
            writePicture(m_path, {("LevelName" + n + ".png").c_str(), kNameWidth, kNameHeight},
                         kPictureColour);
        }
        writeText(m_path, "ToolCompletion.plist", kTrailDescription);
        for (const char* sound : kSounds) writeText(m_path, sound, "ID3");
    }
    ~MenuAssetFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    MenuAssetFolder(const MenuAssetFolder&) = delete;
    MenuAssetFolder& operator=(const MenuAssetFolder&) = delete;

    [[nodiscard]] std::string path() const { return m_path.string() + "/"; }

private:
    fs::path m_path;
};

}  // namespace

stage::HeadlessEngine::Options menuEngine(int width, int height, std::uint64_t seed) {
    static const MenuAssetFolder folder;
    stage::HeadlessEngine::Options options;
    options.width = width;
    options.height = height;
    options.seed = seed;
    options.searchPaths.push_back(folder.path());
    return options;
}

void launchGame() {
    GameApp app;
    app.applicationDidFinishLaunching();
}

void showScene(stage::HeadlessEngine& headless, std::shared_ptr<stage::Scene> scene) {
    headless.director().replaceScene(std::move(scene));
}
