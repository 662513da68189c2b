#pragma once

// What the program's exit status says, in a window and headless alike.
namespace ExitStatus {

inline constexpr int kDone = 0;
// Something the run needed failed: an output could not be written, no window could open.
inline constexpr int kFailed = 1;
// Refused before the run: the command line, a script line, a named folder or an output path.
inline constexpr int kBadInput = 2;

}  // namespace ExitStatus
