#include "engine/render/BandPainter.h"

#include <algorithm>

#if !defined(STAGE_NO_THREADS)
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#endif

#if defined(__linux__) && !defined(STAGE_NO_THREADS)
#include <sched.h>
#endif

namespace stage {
namespace {

// Rows per band at the least, so that each band's share of a picture's set-up stays small.
constexpr int kMinBandRows = 16;
// Bands per thread: enough that a thread given the cheap rows takes more while another is still
// busy with the expensive ones.
constexpr int kBandsPerThread = 4;

int clampedThreads(int threads) {
#if defined(STAGE_NO_THREADS)
    (void)threads;
    return 1;
#else
    return std::clamp(threads > 0 ? threads : BandPainter::processorsAvailable(), 1,
                      BandPainter::kMostThreads);
#endif
}

}  // namespace

#if defined(STAGE_NO_THREADS)

struct BandPainter::Pool {};

void BandPainter::paint(const DrawList& list, Image& target) {
    list.drawBand(target, {0, target.height()});
}

#else

// A worker that wakes while a frame is being drawn joins it: it takes bands off the frame's
// counter until none is left. The caller draws bands as well, and once they are all taken it
// closes the frame to newcomers and waits only for the workers that joined, never for one still
// asleep. The frame's fields are written under the lock before it opens and read by a worker
// after it joined under the lock; the counter is reset only when no worker is inside a frame.
struct BandPainter::Pool {
    explicit Pool(int workers) {
        m_workers.reserve(static_cast<std::size_t>(workers));
        for (int i = 0; i < workers; ++i) m_workers.emplace_back([this] { work(); });
    }

    ~Pool() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& worker : m_workers) worker.join();
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    [[nodiscard]] int workers() const { return static_cast<int>(m_workers.size()); }

    void paint(const DrawList& list, Image& target, int bands) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_frame = {&list, &target, bands, (target.height() + bands - 1) / bands};
            m_nextBand.store(0, std::memory_order_relaxed);
            m_open = true;
            ++m_frameNumber;
        }
        m_wake.notify_all();
        drawBands(m_frame);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_open = false;
        m_finished.wait(lock, [this] { return m_joined == 0; });
    }

private:
    struct Frame {
        const DrawList* list = nullptr;
        Image* target = nullptr;
        int bands = 0;
        int bandRows = 0;
    };

    void work() {
        std::uint64_t seen = 0;
        for (;;) {
            Frame frame;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this, seen] { return m_stopping || (m_open && m_frameNumber != seen); });
                if (m_stopping) return;
                seen = m_frameNumber;
                frame = m_frame;
                ++m_joined;
            }
            drawBands(frame);
            bool last = false;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                last = --m_joined == 0;
            }
            if (last) m_finished.notify_one();
        }
    }

    void drawBands(const Frame& frame) {
        for (int band = m_nextBand.fetch_add(1, std::memory_order_relaxed); band < frame.bands;
             band = m_nextBand.fetch_add(1, std::memory_order_relaxed)) {
            const int top = band * frame.bandRows;
            frame.list->drawBand(*frame.target,
                                 {top, std::min(top + frame.bandRows, frame.target->height())});
        }
    }

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    bool m_stopping = false;
    bool m_open = false;  // workers may still join the frame
    std::uint64_t m_frameNumber = 0;
    int m_joined = 0;  // workers inside the frame
    Frame m_frame;
    std::atomic<int> m_nextBand{0};
};

void BandPainter::paint(const DrawList& list, Image& target) {
    const auto pixels = static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height());
    const int bands = std::min(m_threads * kBandsPerThread, target.height() / kMinBandRows);
    if (m_threads <= 1 || pixels < kMinPixelsForBands || bands < 2) {
        list.drawBand(target, {0, target.height()});
        return;
    }
    if (!m_pool || m_pool->workers() != m_threads - 1) {
        m_pool.reset();
        m_pool = std::make_unique<Pool>(m_threads - 1);
    }
    m_pool->paint(list, target, bands);
}

#endif

BandPainter::BandPainter(int threads) : m_threads(clampedThreads(threads)) {}

BandPainter::~BandPainter() = default;

void BandPainter::setThreads(int threads) {
    m_threads = clampedThreads(threads);
}

int BandPainter::processorsAvailable() {
#if defined(STAGE_NO_THREADS)
    return 1;
#else
#if defined(__linux__)
    // Fewer than the machine has when the process is pinned to some of them.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
}

}  // namespace stage
