#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "desktop/HostPanel.h"
#include "engine/core/Random.h"
#include "engine/platform/PlatformHost.h"
#include "engine/scene/EventDispatcher.h"

namespace stage {
class FontRasterizer;
class Image;
}  // namespace stage

// The platform activity of the desktop build: answers the game's static Java methods with
// clearly labelled stand-ins that load nothing from any network. Ads are placeholder panels;
// the store and rating pages sit behind a parental gate and only say what they would open; the
// exit question leaves the game through the native back-key entry. It draws its panels over the
// game's frame and takes the input while a modal one is open. Time passes only through update(),
// so a headless run sees the same panels at the same steps every time.
class DesktopHost final : public stage::PlatformHost {
public:
    struct Settings {
        bool offline = false;
        std::string writablePath;
        int frameWidth = 1024;
        int frameHeight = 768;
        // Seeds the grown-up questions, so that a headless run asks the same ones every time.
        std::uint64_t seed = 1;
        // Why the game could not write the named file in the writable folder; empty if it could.
        std::function<std::string(const std::string& fileName)> writeFailure = {};
        // Hands a saved share picture on to the player (the browser offers it as a download);
        // without it the picture stays where it was saved and the host says where.
        std::function<void(const std::string& path)> offerPicture = nullptr;
    };
    // What Yes on the exit question does; by default the native back-key entry, which ends the
    // process.
    using LeaveGame = std::function<void()>;

    enum class Modal { None, FullScreenAd, ParentalGate, LeaveQuestion, Notice };

    static constexpr double kFullScreenAdSeconds = 3.0;
    static constexpr double kToastSeconds = 3.0;

    DesktopHost(Settings settings, stage::FontRasterizer& fonts, LeaveGame leave = {});

    // The default way out: the game's native back-key entry, which ends the process at once.
    static void leaveThroughTheGame();

    [[nodiscard]] bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature) const override;
    void callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                        const std::optional<std::string>& argument) override;
    bool callStaticBoolean(const std::string& classPath, const std::string& method,
                           const std::string& signature) override;

    // Lets panels that close by themselves count their time.
    void update(double dt);
    void draw(stage::Image& frame) const;

    [[nodiscard]] bool isModal() const { return m_modal != Modal::None; }
    // A touch in frame pixels (origin top-left) while a modal panel is open: buttons act when a
    // touch that went down on them is lifted on them; the full-screen ad closes on any tap.
    void touch(stage::TouchPhase phase, stage::Vec2 point);
    // The back key while a modal panel is open closes it, as a dialog's back key does (No, for
    // the exit question).
    void backKey(bool pressed);

    [[nodiscard]] Modal modal() const { return m_modal; }
    [[nodiscard]] const HostPanel* modalPanel() const { return m_modalPanel ? &*m_modalPanel : nullptr; }
    [[nodiscard]] const HostPanel* toastPanel() const { return m_toast ? &*m_toast : nullptr; }
    [[nodiscard]] bool isBannerShown() const { return m_banner.has_value(); }
    [[nodiscard]] bool isFullScreenAdLoaded() const { return m_adLoaded; }

private:
    enum class GateFor { MoreApps, RateUs };

    void openModal(Modal modal, HostPanel::Content content);
    void closeModal();
    void showBanner();
    void showFullScreenAd();
    void openParentalGate(GateFor target);
    void answerParentalGate(int button);
    void askToLeave();
    void share(const std::string& fileName);
    void pressButton(int button);
    void say(const std::string& text) const;

    Settings m_settings;
    stage::FontRasterizer& m_fonts;
    LeaveGame m_leave;

    std::optional<HostPanel> m_banner;
    std::optional<HostPanel> m_modalPanel;
    std::optional<HostPanel> m_toast;
    Modal m_modal = Modal::None;
    double m_modalAge = 0.0;
    double m_toastLeft = 0.0;
    bool m_adLoaded = false;
    stage::Random m_random;
    GateFor m_gateFor = GateFor::MoreApps;
    int m_gateCorrectButton = 0;
    std::optional<int> m_pressedButton;
    bool m_touchDown = false;
    bool m_backDown = false;
};
