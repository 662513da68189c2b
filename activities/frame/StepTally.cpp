#include "activities/frame/StepTally.h"

#include <cassert>

// A step number out of range names no step: it is never counted.
std::uint32_t StepTally::bitOf(int step) {
    assert(step >= 0 && step <= kMaxStep);
    if (step < 0 || step > kMaxStep) return 0;
    return std::uint32_t{1} << static_cast<unsigned>(step);
}

bool StepTally::count(int step) {
    const std::uint32_t bit = bitOf(step);
    if (bit == 0 || (m_counted & bit) != 0) return false;
    m_counted |= bit;
    ++m_done;
    return true;
}

bool StepTally::isCounted(int step) const {
    return (m_counted & bitOf(step)) != 0;
}

bool StepTally::takeCompletion() {
    if (m_done != m_total) return false;
    m_done = m_total + 1;
    return true;
}
