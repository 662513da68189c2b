#pragma once

#include <memory>

#include "common/GameLayer.h"

namespace stage {
class Label;
class Scene;
}  // namespace stage

// The screen between any two levels: shows "loading" for two seconds, optionally lets the
// platform show a full-screen ad, then replaces itself by the scene the level number names.
class LoadingScreen : public GameLayer {
public:
    // `adRequest` asks for ads on this transition; they show only if the device is online.
    static std::shared_ptr<stage::Scene> createScene(int level, bool adRequest);

    LoadingScreen();
    [[nodiscard]] std::string_view typeName() const override { return "LoadingScreen"; }
    bool init() override;

    [[nodiscard]] int level() const { return m_level; }
    [[nodiscard]] bool adFlag() const { return m_adFlag; }
    [[nodiscard]] stage::Label* messageLabel() const { return m_message; }

private:
    void createMessage();
    void createDots();
    // 1 s after the start: the tracking key, the label shrinking, the optional full-screen ad.
    void handOver();
    // 2 s after the start: the banner, the next ad preload and the fade to the level's scene.
    void route();

    int m_level = 0;
    bool m_adFlag = false;
    stage::Label* m_message = nullptr;
};
