#pragma once

#include <string>
#include <vector>

namespace stage {

// Puts the settings file where it lasts, for KeyValueStore. The store hands over the whole file
// each time it is flushed; a writer may write it at once or later, as long as a crash at any
// moment leaves either the previous file or a new one whole. Every call comes from the game
// thread.
class StoreWriter {
public:
    virtual ~StoreWriter() = default;

    // Takes the file's whole text. One still waiting to be written is dropped for it: only the
    // latest settings matter.
    virtual void write(std::string document) = 0;
    // Returns once the last text taken is written and durable, or has failed.
    virtual void sync() = 0;
    // Why the writes finished since the last call failed, one reason a failed write; never waits.
    [[nodiscard]] virtual std::vector<std::string> takeFailures() = 0;
};

}  // namespace stage
