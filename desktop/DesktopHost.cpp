/*
 * Answers the game's calls to static Java methods on the desktop and shows the results as panels
 * over its frame. A call is first matched against a fixed table; it then sets a flag, changes the
 * banner or the toast, or opens the single modal panel. While a modal is open, touches and the
 * back key act on it, and update() ages it and the toast. The modal kind changes only in
 * openModal() and closeModal(), and both clear the press state, so a press begun on one panel
 * cannot finish on the next.
 */
#include "desktop/DesktopHost.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/render/PngCodec.h"

// C linkage keeps the name unmangled, as JNI looks it up. The two JNI arguments are declared as
// plain pointers, so no JNI header is needed here.
extern "C" void Java_org_stagekit_cpp_AppActivity_callBackOnKeyBack(void* env, void* self);

namespace {

constexpr const char* kActivity = "org/stagekit/cpp/AppActivity";
constexpr const char* kConnectivity = "org/stagekit/cpp/Connectivity";
constexpr const char* kVoid = "()V";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kBoolean = "()Z";

struct Method {
    const char* classPath;
    const char* name;
    const char* signature;
};

// The static methods the platform activity and its connectivity class offer.
constexpr Method kMethods[] = {
    {kActivity, "showBannerAd", kVoid},
    {kActivity, "hideBannerAd", kVoid},
    {kActivity, "ShowFullScreenAd", kVoid},
    {kActivity, "requestFullScreenAd", kVoid},
    {kActivity, "shareImage", kString},
    {kActivity, "moreApps", kVoid},
    {kActivity, "rateUs", kVoid},
    {kActivity, "exitGameAdPopup", kVoid},
    {kConnectivity, "isConnectedToInternet", kBoolean},
};

// A sum of two two-digit numbers: quick for a grown-up, out of a small child's reach, and drawn
// afresh each time so that it cannot be learnt by heart.
struct GateQuestion {
    // Both numbers lie between 13 and 49, so the sum runs from 26 to 98 and the wrong answers from
    // 15 to 109.
    int a = 0;
    int b = 0;
    int answers[3] = {};
    int correct = 0;  // the button with a + b
};

GateQuestion drawGateQuestion(stage::Random& random) {
    GateQuestion question;
    question.a = random.uniformInt(13, 49);
    question.b = random.uniformInt(13, 49);
    // Near misses that a guess cannot tell from the answer by size: one off, a forgotten or an
    // extra carry, or both.
    constexpr int kMisses[] = {-11, -10, -9, -1, 1, 9, 10, 11};
    constexpr int kMissCount = static_cast<int>(std::size(kMisses));
    const int first = random.uniformInt(0, kMissCount - 1);
    // Draws from one index fewer and steps over the first pick, so the two misses differ without
    // drawing again. With first = 3, a draw of 2 stays 2, while 3 becomes 4 and 6 becomes 7. No
    // miss is 0, so neither wrong answer can equal the sum.
    int second = random.uniformInt(0, kMissCount - 2);
    if (second >= first) ++second;
    question.correct = random.uniformInt(0, 2);
    const int sum = question.a + question.b;
    const int wrong[2] = {sum + kMisses[first], sum + kMisses[second]};
    // The wrong answers fill the two places the sum leaves free. For 27 + 15 with misses -9 and 9
    // and correct = 1, the buttons read 33, 42, 51.
    int next = 0;
    for (int i = 0; i < 3; ++i) question.answers[i] = i == question.correct ? sum : wrong[next++];
    return question;
}

constexpr float kTitleSize = 44.0f;
constexpr float kBodySize = 30.0f;
constexpr float kSmallSize = 24.0f;

// The game removes a share it could not write, so a picture that is there and reads whole is
// the one just taken; a link is never the game's own.
bool isCompletePicture(const std::string& path, std::string& error) {
    // With an error code the check does not throw. A missing file is no link, so it goes on to the
    // read, which reports the problem.
    std::error_code status;
    if (std::filesystem::is_symlink(path, status)) {
        error = "a link is in its place";
        return false;
    }
    // The read is limited by size and signature before anything is decoded. Decoding the whole
    // picture then finds a file that starts well but is damaged further on.
    const auto bytes =
        stage::readFileWithin(path, {stage::kMaxPictureFileBytes, stage::kPngSignature}, error);
    return bytes && stage::decodePngReportingError(*bytes, error).has_value();
}

HostPanel::Content notice(std::string first, std::string second) {
    return {HostPanel::Placement::Dialog,
            {{std::move(first), kBodySize}, {std::move(second), kSmallSize}},
            {"OK"}};
}

}  // namespace

// The seed is read from m_settings because the parameter has been moved from by then. This relies
// on m_settings being declared before m_random in the class.
DesktopHost::DesktopHost(Settings settings, stage::FontRasterizer& fonts, LeaveGame leave)
    : m_settings(std::move(settings)), m_fonts(fonts), m_leave(std::move(leave)), m_random(m_settings.seed) {
    // Calling an empty std::function throws, so m_leave gets its default here and pressButton()
    // can call it unchecked.
    if (!m_leave) m_leave = leaveThroughTheGame;
}

void DesktopHost::leaveThroughTheGame() {
    Java_org_stagekit_cpp_AppActivity_callBackOnKeyBack(nullptr, nullptr);
}

// All three strings have to match: a known name with another signature counts as absent.
bool DesktopHost::hasStaticMethod(const std::string& classPath, const std::string& method,
                                  const std::string& signature) const {
    for (const Method& known : kMethods) {
        if (classPath == known.classPath && method == known.name && signature == known.signature) return true;
    }
    return false;
}

void DesktopHost::callStaticVoid(const std::string& classPath, const std::string& method,
                                 const std::string& signature, const std::optional<std::string>& argument) {
    // Names are unique in the table, so once the triple has matched, the name alone picks the
    // action below.
    if (!hasStaticMethod(classPath, method, signature)) return;
    if (method == "showBannerAd") {
        showBanner();
    } else if (method == "hideBannerAd") {
        m_banner.reset();
    } else if (method == "requestFullScreenAd") {
        // Offline, a real ad network would fail to load one.
        m_adLoaded = !m_settings.offline;
    } else if (method == "ShowFullScreenAd") {
        showFullScreenAd();
    } else if (method == "shareImage") {
        share(argument.value_or(""));
    } else if (method == "moreApps") {
        openParentalGate(GateFor::MoreApps);
    } else if (method == "rateUs") {
        openParentalGate(GateFor::RateUs);
    } else if (method == "exitGameAdPopup") {
        askToLeave();
    }
}

bool DesktopHost::callStaticBoolean(const std::string& classPath, const std::string& method,
                                    const std::string& signature) {
    // The connectivity check is the only boolean method in the table, so no choice by name
    // follows. An unknown method reads as false.
    if (!hasStaticMethod(classPath, method, signature)) return false;
    return !m_settings.offline;
}

void DesktopHost::update(double dt) {
    if (m_toast) {
        m_toastLeft -= dt;
        // Adding up many small steps leaves a rounding remainder. The tolerance keeps it from
        // holding the toast for one step more than its three seconds; the ad below has the same
        // margin.
        if (m_toastLeft <= 1e-9) m_toast.reset();
    }
    if (m_modal == Modal::None) return;
    m_modalAge += dt;
    // Only the ad closes by itself; the questions and notices wait for the player.
    if (m_modal == Modal::FullScreenAd && m_modalAge + 1e-9 >= kFullScreenAdSeconds) closeModal();
}

void DesktopHost::draw(stage::Image& frame) const {
    // Later panels cover earlier ones, so the modal goes last, over the banner and the toast.
    if (m_banner) m_banner->draw(frame);
    if (m_toast) m_toast->draw(frame);
    if (m_modalPanel) m_modalPanel->draw(frame);
}

void DesktopHost::touch(stage::TouchPhase phase, stage::Vec2 point) {
    if (!m_modalPanel) return;
    switch (phase) {
        case stage::TouchPhase::Began:
            m_touchDown = true;
            m_pressedButton = m_modalPanel->buttonAt(point);
            break;
        case stage::TouchPhase::Moved:
            break;
        case stage::TouchPhase::Ended: {
            // A finger that was already down when the panel opened lifts without a Began seen
            // here, and must not act on the panel.
            if (!m_touchDown) break;
            m_touchDown = false;
            if (m_modal == Modal::FullScreenAd) {
                // closeModal() destroys m_modalPanel, so the case ends here, before the button
                // lookup below would use it.
                closeModal();
                break;
            }
            const std::optional<int> released = m_modalPanel->buttonAt(point);
            // The press is taken out before pressButton() runs, since that may close this panel or
            // open another.
            const std::optional<int> pressed = std::exchange(m_pressedButton, std::nullopt);
            // Two empty optionals compare equal, so without the first test a tap beside the
            // buttons would dereference an empty one.
            if (released && released == pressed) pressButton(*released);
            break;
        }
        case stage::TouchPhase::Cancelled:
            m_touchDown = false;
            m_pressedButton.reset();
            break;
    }
}

void DesktopHost::backKey(bool pressed) {
    if (!isModal()) return;
    if (pressed) {
        m_backDown = true;
        return;
    }
    // A release counts only if its press came while this panel was open. Otherwise the key press
    // that led to the question would also dismiss it when let go.
    if (!std::exchange(m_backDown, false)) return;
    closeModal();
}

// Replaces any modal already open. Methods called by the game check isModal() first, whereas
// answerParentalGate() relies on the replacement to turn the gate into a notice.
void DesktopHost::openModal(Modal modal, HostPanel::Content content) {
    m_modal = modal;
    m_modalPanel.emplace(std::move(content), m_fonts, m_settings.frameWidth, m_settings.frameHeight);
    m_modalAge = 0.0;
    m_pressedButton.reset();
    m_touchDown = false;
    m_backDown = false;
}

void DesktopHost::closeModal() {
    m_modal = Modal::None;
    m_modalPanel.reset();
    m_pressedButton.reset();
    m_touchDown = false;
    m_backDown = false;
}

void DesktopHost::showBanner() {
    if (m_settings.offline || m_banner) return;
    m_banner.emplace(
        HostPanel::Content{HostPanel::Placement::Banner, {{"Ad placeholder (banner)", kSmallSize}}, {}},
        m_fonts, m_settings.frameWidth, m_settings.frameHeight);
}

void DesktopHost::showFullScreenAd() {
    // Like an ad network: only an ad that was loaded beforehand shows, and it shows once. It
    // never covers a question the player is answering.
    if (!m_adLoaded || isModal()) return;
    m_adLoaded = false;
    openModal(Modal::FullScreenAd, {HostPanel::Placement::FullScreen,
                                    {{"Ad placeholder", 72.0f},
                                     {"A full-screen ad would show here.", kBodySize},
                                     {"Nothing is loaded from any network.", kBodySize},
                                     {"Tap to close (it closes by itself after 3 seconds)", kSmallSize}},
                                    {}});
}

void DesktopHost::openParentalGate(GateFor target) {
    if (isModal()) return;
    m_gateFor = target;
    const GateQuestion question = drawGateQuestion(m_random);
    // Only the index is kept. The buttons are added below in the order of question.answers, so it
    // matches the number buttonAt() reports.
    m_gateCorrectButton = question.correct;
    HostPanel::Content content{
        HostPanel::Placement::Dialog,
        {{"Ask a grown-up:", kTitleSize},
         {"what is " + std::to_string(question.a) + " + " + std::to_string(question.b) + "?", kTitleSize}},
        {}};
    for (const int answer : question.answers) content.buttons.push_back(std::to_string(answer));
    openModal(Modal::ParentalGate, std::move(content));
}

void DesktopHost::answerParentalGate(int button) {
    if (button != m_gateCorrectButton) {
        say("parental gate not passed; nothing opened");
        openModal(Modal::Notice, notice("That is not the answer.", "Nothing was opened."));
        return;
    }
    const bool moreApps = m_gateFor == GateFor::MoreApps;
    const std::string page =
        moreApps ? "the store page of our other games" : "the game's rating page in the store";
    say(std::string(moreApps ? "moreApps" : "rateUs") + ": would open " + page);
    openModal(Modal::Notice, notice("This would open " + page + ".", "On the desktop nothing is opened."));
}

void DesktopHost::askToLeave() {
    if (isModal()) return;
    openModal(Modal::LeaveQuestion,
              {HostPanel::Placement::Dialog, {{"Leave the game?", kTitleSize}}, {"Yes", "No"}});
}

void DesktopHost::share(const std::string& fileName) {
    // Folder and name are joined as they stand, so writablePath has to end with a separator.
    const std::string path = m_settings.writablePath + fileName;
    std::string error;
    const bool saved = isCompletePicture(path, error);
    // What the game met while writing says more than the missing file it left.
    if (const std::string failure = m_settings.writeFailure ? m_settings.writeFailure(fileName) : "";
        !saved && !failure.empty())
        error = failure;
    say(saved ? "shareImage: the picture was written to " + path
              : "shareImage: the picture could not be written to " + path + " (" + error + ")");
    std::string text = (saved ? "Picture saved: " : "Picture not saved: ") + path;
    if (saved && m_settings.offerPicture) {
        m_settings.offerPicture(path);
        text = "Picture saved: see your downloads";
    }
    // A new toast replaces the one showing and starts its time afresh. It is not modal, so
    // isModal() stays as it was.
    m_toast.emplace(HostPanel::Content{HostPanel::Placement::Toast, {{text, kSmallSize}}, {}}, m_fonts,
                    m_settings.frameWidth, m_settings.frameHeight);
    m_toastLeft = kToastSeconds;
}

void DesktopHost::pressButton(int button) {
    switch (m_modal) {
        case Modal::ParentalGate:
            answerParentalGate(button);
            break;
        case Modal::LeaveQuestion:
            if (button == 0) {
                // Closed before leaving, so that a LeaveGame that returns does not find the
                // question still open.
                closeModal();
                m_leave();
            } else {
                closeModal();
            }
            break;
        case Modal::Notice:
            closeModal();
            break;
        // The ad has no buttons, and touch() closes it before getting as far as this method.
        case Modal::FullScreenAd:
        case Modal::None:
            break;
    }
}

void DesktopHost::say(const std::string& text) const {
    std::printf("velvetlantern: %s\n", text.c_str());
    // Flushed at once, because output to a pipe or file is otherwise held in a buffer.
    std::fflush(stdout);
}
