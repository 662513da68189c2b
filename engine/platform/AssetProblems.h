#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace stage {

// The asset files (pictures, sounds, particle descriptions) that could not be used, and why. Each
// file is logged once, the first time it fails, however often the game asks for it again, so that
// a missing picture says so once rather than every time a scene is built.
class AssetProblems {
public:
    struct Problem {
        std::string file;
        std::string reason;
    };
    // Told of each problem as it is first reported, e.g. to note what a level asked for.
    using Observer = std::function<void(const Problem& problem)>;

    // Logs "[module] cannot use FILE: reason" unless FILE was reported before.
    void report(std::string_view module, const std::string& file, std::string reason);
    [[nodiscard]] bool hasFailed(const std::string& file) const { return m_files.contains(file); }
    // In the order they were first reported.
    [[nodiscard]] const std::vector<Problem>& problems() const { return m_problems; }
    void setObserver(Observer observer) { m_observer = std::move(observer); }

private:
    std::unordered_set<std::string> m_files;
    std::vector<Problem> m_problems;
    Observer m_observer;
};

}  // namespace stage
