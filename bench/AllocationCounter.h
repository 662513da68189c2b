#pragma once

namespace vlbench {

// Heap allocations made so far by anything in the process: the whole malloc family (malloc,
// calloc, realloc, the aligned allocations) is counted, and operator new goes through it.
[[nodiscard]] long allocationCount();

}  // namespace vlbench
