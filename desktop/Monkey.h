#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Image.h"

class GameSession;

// A seeded player who does anything a finger, the back key and the window can do, and some
// things no careful player does: taps and drags anywhere (the window's very edges included), a
// second touch while one is down, lifts and moves with no finger down, cancelled touches, the back
// key, trips to the background, long waits, and a jump to any level the game has, now and then.
// It plays the game through the desktop session and its host, so ads, the grown-up question and
// the exit question take part; when a tap says Yes to leaving, a new session starts, so that the
// count of events is real. It watches every step's time for hangs.
class Monkey {
public:
    struct Options {
        std::uint64_t events = 100000;
        std::uint64_t seed = 1;
        std::string assetDir;
        // A step longer than this is a hang.
        double hangSeconds = 1.0;
        // Called every so many events with the report so far.
        std::uint64_t progressEvery = 0;
    };

    struct Report {
        std::uint64_t events = 0;
        std::uint64_t sessions = 0;
        std::uint64_t steps = 0;
        std::uint64_t hangs = 0;
        double longestStep = 0.0;
        std::string longestStepScene;
        // Resident memory in kB after the first launch and at the end.
        long memoryAtStartKb = 0;
        long memoryAtEndKb = 0;
    };

    using Progress = std::function<void(const Report&)>;

    explicit Monkey(Options options, Progress progress = {});

    // Plays until the events are spent; returns what it saw.
    Report run();

private:
    // One session until its game ends (Yes on the exit question) or the events are spent.
    void playSession();
    void act(GameSession& session);
    void tap(GameSession& session);
    void drag(GameSession& session);
    void steps(GameSession& session, int count);
    [[nodiscard]] float coordinate(float extent);

    Options m_options;
    Progress m_progress;
    stage::Random m_random;
    Report m_report;
    int m_width = 1024;
    int m_height = 768;
    stage::Image m_frame;
};
