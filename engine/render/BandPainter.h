#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace stage {

// Draws a draw list into a frame, split into bands of rows that a small pool of worker threads
// and the calling thread draw side by side. Every pixel comes out as one thread alone would draw
// it, so the frame is the same byte for byte whatever the number of threads. Frames smaller
// than kMinPixelsForBands are drawn on the calling thread alone: there waking the workers costs
// about what it saves. The workers are started with the first frame that needs them and only ever
// read the list and write the frame's rows; painting allocates nothing once they run.
//
// A build without threads (STAGE_NO_THREADS, as for a browser without them) draws every frame on
// the calling thread.
class BandPainter {
public:
    // A 256x256 frame. Measured on level frames: two threads draw them faster than one from
    // about 160x120 pixels on, four from about 240x180.
    static constexpr std::size_t kMinPixelsForBands = std::size_t{64} * 1024;
    // More threads than this gain little on a frame: its rows come from memory that they share.
    static constexpr int kMostThreads = 8;

    // `threads` draws with that many threads, the calling one included; 0 sizes the pool to the
    // processors this process may run on.
    explicit BandPainter(int threads = 0);
    ~BandPainter();
    BandPainter(const BandPainter&) = delete;
    BandPainter& operator=(const BandPainter&) = delete;

    // The threads a large frame is drawn with, the calling one included; 1 in a build without threads.
    [[nodiscard]] int threads() const { return m_threads; }
    // Takes effect from the next frame.
    void setThreads(int threads);

    void paint(const DrawList& list, Image& target);

    // The processors this process may run on, at least 1.
    [[nodiscard]] static int processorsAvailable();

private:
    struct Pool;

    int m_threads = 1;
    std::unique_ptr<Pool> m_pool;
};

}  // namespace stage
