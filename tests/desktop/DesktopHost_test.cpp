/*
 * Drives a DesktopHost the way the game and the window do: by static calls named by class, method
 * and signature, by touches and back keys, and by fixed time steps. The calls open modal panels, a
 * banner or a toast, and the tests read the panels' content and boxes to find what to tap. Leaving
 * the game is seen only through the callback given to the host, which the fixture counts. Time
 * moves only through update, so lifetimes are checked by counting steps of a sixtieth of a second.
 */
#include "desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/FontRasterizer.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "tests/support/ScratchDirectory.h"

namespace {

constexpr const char* kActivity = "org/stagekit/cpp/AppActivity";
constexpr double kStep = 1.0 / 60.0;
using Modal = DesktopHost::Modal;

class DesktopHostTest : public ::testing::Test {
protected:
    // The callback captures this and raises m_leaves, so a test can tell that the game was left,
    // and how often, without anything closing.
    explicit DesktopHostTest(bool offline = false)
        : m_host({.offline = offline, .writablePath = "/data/vl/"}, m_fonts, [this] { ++m_leaves; }) {}

    // These methods take no argument, which the signature ()V states and the nullopt matches.
    void call(const char* method) { m_host.callStaticVoid(kActivity, method, "()V", std::nullopt); }

    // Sixty steps make one second of host time, so steps(180) is three seconds.
    void steps(int n) {
        for (int i = 0; i < n; ++i) m_host.update(kStep);
    }

    // The two points are separate so that a test can press in one place and release in another.
    void tapAt(stage::Vec2 down, stage::Vec2 up) {
        m_host.touch(stage::TouchPhase::Began, down);
        m_host.touch(stage::TouchPhase::Ended, up);
    }

    static stage::Vec2 centreOf(const HostPanel::Box& box) {
        return {static_cast<float>(box.x) + static_cast<float>(box.width) / 2.0f,
                static_cast<float>(box.y) + static_cast<float>(box.height) / 2.0f};
    }

    // Taps the modal panel's button with this label.
    void tapButton(const std::string& label) {
        // The assertions in this helper return from the helper only; the calling test goes on
        // after a failure.
        const HostPanel* panel = m_host.modalPanel();
        ASSERT_NE(panel, nullptr);
        const auto& buttons = panel->content().buttons;
        const auto found = std::find(buttons.begin(), buttons.end(), label);
        ASSERT_NE(found, buttons.end()) << label;
        // A button's position in the content's list is also its index for buttonBox, so the
        // distance from begin() selects the matching box.
        const stage::Vec2 centre = centreOf(panel->buttonBox(static_cast<int>(found - buttons.begin())));
        tapAt(centre, centre);
    }

    // The sum the open parental gate asks for.
    [[nodiscard]] int askedSum() const {
        // Returns -1 when no panel is open, when it has fewer than two lines, or when the second
        // line is not such a question. For "what is 3 + 4?" it returns 7.
        int a = 0;
        int b = 0;
        const HostPanel* panel = m_host.modalPanel();
        if (panel == nullptr || panel->content().lines.size() < 2) return -1;
        // sscanf counts the numbers it converted, so anything but 2 means that the text did not
        // match up to the second number.
        if (std::sscanf(panel->content().lines[1].text.c_str(), "what is %d + %d?", &a, &b) != 2) return -1;
        return a + b;
    }

    // Joins the panel's lines with newlines so that a test can search them at once; without a
    // modal panel the result is empty, and a search for a phrase then fails.
    [[nodiscard]] std::string modalText() const {
        std::string text;
        if (const HostPanel* panel = m_host.modalPanel()) {
            for (const auto& line : panel->content().lines) text += line.text + "\n";
        }
        return text;
    }

    // Members are built in the order they are declared and destroyed in reverse. The host receives
    // m_fonts and a callback that uses m_leaves, so both must stay declared before it.
    stage::FontRasterizer m_fonts;
    int m_leaves = 0;
    DesktopHost m_host;
};

TEST_F(DesktopHostTest, FullScreenAdShowsOnlyALoadedAdAndClosesAfterThreeSeconds) {
    call("ShowFullScreenAd");
    EXPECT_FALSE(m_host.isModal()) << "nothing was requested yet";

    call("requestFullScreenAd");
    call("ShowFullScreenAd");
    EXPECT_EQ(m_host.modal(), Modal::FullScreenAd);
    EXPECT_NE(modalText().find("Ad placeholder"), std::string::npos);
    // 179 steps are about 2.98 seconds, so the ad must still be up; the next step completes 180 /
    // 60 = 3 seconds and closes it.
    steps(179);
    EXPECT_TRUE(m_host.isModal());
    steps(1);
    EXPECT_FALSE(m_host.isModal());

    call("ShowFullScreenAd");
    EXPECT_FALSE(m_host.isModal()) << "an ad shows once per request";
}

TEST_F(DesktopHostTest, FullScreenAdClosesOnATapAnywhere) {
    call("requestFullScreenAd");
    call("ShowFullScreenAd");
    // Pressing and releasing far apart still closes the ad, unlike a button, which needs both on
    // itself.
    tapAt({5, 5}, {900, 700});
    EXPECT_FALSE(m_host.isModal());
}

// TEST_F builds its fixture without arguments, and offline is set when the host is constructed, so
// the offline case needs a class of its own.
class OfflineDesktopHost : public DesktopHostTest {
protected:
    OfflineDesktopHost() : DesktopHostTest(true) {}
};

TEST_F(DesktopHostTest, OnlineShowsTheBannerAndSaysConnected) {
    EXPECT_TRUE(m_host.callStaticBoolean("org/stagekit/cpp/Connectivity", "isConnectedToInternet", "()Z"));
    call("showBannerAd");
    EXPECT_TRUE(m_host.isBannerShown());
    EXPECT_FALSE(m_host.isModal()) << "the banner leaves the game playable";
    call("hideBannerAd");
    EXPECT_FALSE(m_host.isBannerShown());
}

TEST_F(OfflineDesktopHost, OfflineLoadsNoAdsAndSaysNotConnected) {
    EXPECT_FALSE(m_host.callStaticBoolean("org/stagekit/cpp/Connectivity", "isConnectedToInternet", "()Z"));
    // Offline the request loads nothing, so the show that follows has no ad to open.
    call("requestFullScreenAd");
    call("ShowFullScreenAd");
    call("showBannerAd");
    EXPECT_FALSE(m_host.isModal());
    EXPECT_FALSE(m_host.isBannerShown());
}

// A method is found only when class, name and signature all match; each refused line changes just
// one of them from a method that exists or belongs to the other class.
TEST_F(DesktopHostTest, OffersExactlyTheActivitysMethods) {
    EXPECT_TRUE(m_host.hasStaticMethod(kActivity, "shareImage", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(m_host.hasStaticMethod(kActivity, "ShowFullScreenAd", "()V"));
    EXPECT_FALSE(m_host.hasStaticMethod(kActivity, "showFullScreenAd", "()V")) << "names are case-sensitive";
    EXPECT_FALSE(m_host.hasStaticMethod(kActivity, "shareImage", "()V"));
    EXPECT_FALSE(m_host.hasStaticMethod("org/stagekit/cpp/Connectivity", "moreApps", "()V"));
    // Asking the wrong class gives false even on this online host, where Connectivity answers
    // true.
    EXPECT_FALSE(m_host.callStaticBoolean(kActivity, "isConnectedToInternet", "()Z"));
}

TEST_F(DesktopHostTest, StorePagesOpenOnlyPastTheParentalGate) {
    call("moreApps");
    ASSERT_EQ(m_host.modal(), Modal::ParentalGate);
    EXPECT_NE(modalText().find("Ask a grown-up"), std::string::npos);
    const HostPanel* gate = m_host.modalPanel();
    ASSERT_NE(gate, nullptr);
    // A copy, because the tap on a wrong answer replaces the gate with a notice while `wrong`
    // still points into this list.
    const std::vector<std::string> answers = gate->content().buttons;
    const std::string right = std::to_string(askedSum());
    const auto wrong =
        std::find_if(answers.begin(), answers.end(), [&](const auto& a) { return a != right; });
    ASSERT_NE(wrong, answers.end());
    tapButton(*wrong);
    EXPECT_EQ(m_host.modal(), Modal::Notice);
    EXPECT_NE(modalText().find("Nothing was opened"), std::string::npos);
    tapButton("OK");
    EXPECT_FALSE(m_host.isModal());

    call("rateUs");
    ASSERT_EQ(m_host.modal(), Modal::ParentalGate);
    // The gate opened by rateUs asks its own question, so the sum is read again instead of reusing
    // `right`.
    tapButton(std::to_string(askedSum()));
    EXPECT_NE(modalText().find("rating page"), std::string::npos);
}

// The questions a host with this seed asks, each as its text and its three answers.
std::vector<std::string> questionsOf(std::uint64_t seed, int count) {
    // Each call builds a new host, so the questions depend on the seed alone and not on earlier
    // calls. One entry reads like "what is 3 + 4? 7 5 9".
    stage::FontRasterizer fonts;
    DesktopHost host({.writablePath = "/data/vl/", .seed = seed}, fonts, [] {});
    std::vector<std::string> asked;
    for (int i = 0; i < count; ++i) {
        host.callStaticVoid(kActivity, "moreApps", "()V", std::nullopt);
        const HostPanel* panel = host.modalPanel();
        // Stopping early leaves the list short, which the caller catches by its size check.
        if (panel == nullptr) break;
        const HostPanel::Content& content = panel->content();
        std::string question = content.lines.at(1).text;
        for (const std::string& answer : content.buttons) question += " " + answer;
        asked.push_back(question);
        // A full press and release closes the gate. Without it the next moreApps would find a
        // panel already open and the same question would be read again.
        host.backKey(true);
        host.backKey(false);
    }
    return asked;
}

TEST(DesktopHostGate, QuestionsVaryWithTheAnswerInAnyPlaceButRepeatForASeed) {
    std::set<std::string> questions;
    // Counts how often the right answer stood in the first, second and third place.
    int answerAt[3] = {};
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const std::vector<std::string> asked = questionsOf(seed, 6);
        ASSERT_EQ(asked.size(), 6u);
        EXPECT_EQ(asked, questionsOf(seed, 6)) << "seed " << seed;
        for (const std::string& question : asked) {
            questions.insert(question);
            int a = 0;
            int b = 0;
            int answers[3] = {};
            // Five conversions are the two summands and the three answers; the text has the form
            // that questionsOf puts together.
            ASSERT_EQ(std::sscanf(question.c_str(), "what is %d + %d? %d %d %d", &a, &b, &answers[0],
                                  &answers[1], &answers[2]),
                      5)
                << question;
            const int* right = std::find(std::begin(answers), std::end(answers), a + b);
            ASSERT_NE(right, std::end(answers)) << question;
            // The sum may appear only once among the answers, or two buttons would both be right.
            EXPECT_EQ(std::count(std::begin(answers), std::end(answers), a + b), 1) << question;
            // The pointer difference is the index of the right answer, 0 to 2.
            ++answerAt[right - answers];
        }
    }
    // Ten seeds with six questions each make 60. The answers are part of the text, so the same sum
    // with other answers counts as a different question. An even spread would put the right answer
    // 20 times in each place; 10 leaves room for chance.
    EXPECT_GT(questions.size(), 50u) << "60 questions, hardly any twice";
    for (const int times : answerAt) EXPECT_GE(times, 10) << "the answer stands in each place";
}

TEST_F(DesktopHostTest, AButtonActsOnlyWhenPressedAndReleasedOnIt) {
    call("exitGameAdPopup");
    const HostPanel* panel = m_host.modalPanel();
    ASSERT_NE(panel, nullptr);
    // Button 0 is Yes, so a tap wrongly taken as valid would show up in m_leaves as well as in the
    // closed question.
    const stage::Vec2 yes = centreOf(panel->buttonBox(0));
    tapAt(yes, {5, 5});
    tapAt({5, 5}, yes);
    // A cancelled touch ends on the button too, yet it must not count as a release.
    m_host.touch(stage::TouchPhase::Began, yes);
    m_host.touch(stage::TouchPhase::Cancelled, yes);
    EXPECT_EQ(m_host.modal(), Modal::LeaveQuestion);
    EXPECT_EQ(m_leaves, 0);
}

TEST_F(DesktopHostTest, LeaveQuestionLeavesOnlyOnYes) {
    call("exitGameAdPopup");
    EXPECT_NE(modalText().find("Leave the game?"), std::string::npos);
    tapButton("No");
    EXPECT_FALSE(m_host.isModal());
    EXPECT_EQ(m_leaves, 0);

    call("exitGameAdPopup");
    m_host.backKey(true);
    m_host.backKey(false);
    EXPECT_FALSE(m_host.isModal()) << "the back key answers No";
    EXPECT_EQ(m_leaves, 0);

    call("exitGameAdPopup");
    tapButton("Yes");
    EXPECT_EQ(m_leaves, 1);
}

TEST_F(DesktopHostTest, BackReleaseWithoutItsPressKeepsTheQuestionOpen) {
    call("exitGameAdPopup");
    m_host.backKey(false);  // the release of the press that asked the question
    EXPECT_EQ(m_host.modal(), Modal::LeaveQuestion);
}

TEST_F(DesktopHostTest, OneModalPanelAtATime) {
    call("exitGameAdPopup");
    call("requestFullScreenAd");
    call("ShowFullScreenAd");
    call("moreApps");
    EXPECT_EQ(m_host.modal(), Modal::LeaveQuestion);
    // The ad was never shown, so it was not used up, and a later ShowFullScreenAd can still open
    // it.
    EXPECT_TRUE(m_host.isFullScreenAdLoaded()) << "the ad waits for a later chance";
}

// A host whose writable folder is a real one, for the shares.
class SharingDesktopHost : public ::testing::Test {
protected:
    // What the host prints for a share of the picture in the folder.
    std::string share() {
        ::testing::internal::CaptureStdout();
        // The path printed by the host is captured from standard output, so the capture has to
        // start before this call.
        m_host.callStaticVoid(kActivity, "shareImage", "(Ljava/lang/String;)V",
                              std::string("imageNameToSave.png"));
        return ::testing::internal::GetCapturedStdout();
    }

    [[nodiscard]] std::string toastText() const {
        const HostPanel* toast = m_host.toastPanel();
        // The placeholder text makes a comparison fail with a readable message when no toast is
        // up.
        return toast != nullptr ? toast->content().lines.at(0).text : std::string("<none>");
    }

    ScratchDirectory m_dir;
    stage::FontRasterizer m_fonts;
    // The initializer reads m_dir and passes m_fonts, so both have to be declared above this
    // member.
    DesktopHost m_host{{.writablePath = m_dir.folder()}, m_fonts, [] {}};
};

TEST_F(SharingDesktopHost, ShareSaysWhereThePictureIs) {
    // The picture is put in place before the share, because the host call only reports on the file
    // it finds under that name.
    ASSERT_TRUE(stage::writePng(stage::Image(8, 6), m_dir / "imageNameToSave.png"));
    const std::string printed = share();
    EXPECT_NE(printed.find("the picture was written to " + (m_dir / "imageNameToSave.png")),
              std::string::npos)
        << printed;
    EXPECT_EQ(toastText(), "Picture saved: " + (m_dir / "imageNameToSave.png"));
    EXPECT_FALSE(m_host.isModal());
    // 180 steps are three seconds, after which the toast is gone by itself.
    for (int i = 0; i < 180; ++i) m_host.update(kStep);
    EXPECT_EQ(m_host.toastPanel(), nullptr);
}

TEST_F(SharingDesktopHost, AShareThatWasNotWrittenIsReportedAsAFailure) {
    ScratchDirectory outside;
    ASSERT_TRUE(stage::writePng(stage::Image(8, 6), outside / "real.png"));
    const std::string whole = outside.read("real.png");
    // Each case leaves something different at the picture's path. The link leads to a complete
    // picture, and even that must be reported as not saved.
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const std::string path = m_dir / "imageNameToSave.png";
    const Case cases[] = {
        {"no picture", [] {}},
        {"half a picture", [&] { m_dir.write("imageNameToSave.png", whole.substr(0, whole.size() / 2)); }},
        {"not a picture", [&] { m_dir.write("imageNameToSave.png", "GIF89a"); }},
        {"a link to a picture", [&] { std::filesystem::create_symlink(outside / "real.png", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. A missing file is no error here, and removing a link
        // leaves its target alone.
        std::filesystem::remove(path);
        c.leave();
        const std::string printed = share();
        EXPECT_EQ(printed.find("was written"), std::string::npos) << printed;
        EXPECT_NE(printed.find("could not be written to " + path), std::string::npos) << printed;
        EXPECT_EQ(toastText(), "Picture not saved: " + path);
    }
}

TEST_F(DesktopHostTest, DrawsPanelsOverTheFrameWhereTheyBelong) {
    stage::Image frame(1024, 768);
    // Opaque black everywhere, so a pixel of another colour proves that a panel was drawn over it.
    frame.clear({0, 0, 0, 255});
    call("showBannerAd");
    m_host.draw(frame);
    EXPECT_EQ(frame.pixel(512, 10), (stage::Color4B{0, 0, 0, 255})) << "the banner leaves the top alone";
    // Rows count downwards, so row 766 of 768 lies at the very bottom, where the banner belongs.
    EXPECT_NE(frame.pixel(512, 766), (stage::Color4B{0, 0, 0, 255}));

    call("exitGameAdPopup");
    const HostPanel* panel = m_host.modalPanel();
    ASSERT_NE(panel, nullptr);
    const HostPanel::Box box = panel->bounds();
    EXPECT_GT(box.x, 0);
    EXPECT_LT(box.x + box.width, 1024);
    m_host.draw(frame);
    // Ten pixels in from the panel's corner is inside its box but well away from the frame's edge.
    EXPECT_NE(frame.pixel(box.x + 10, box.y + 10), (stage::Color4B{0, 0, 0, 255}));
}

}  // namespace
