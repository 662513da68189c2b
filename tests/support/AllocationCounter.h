#pragma once

// Counts the heap allocations (operator new in all its forms) made while it lives, in the test
// executable that uses it: its source replaces the global allocation functions there.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    [[nodiscard]] int count() const;
};
