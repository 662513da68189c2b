/*
 * Starts an engine on a folder holding one finished file and two temporary files of an ended
 * process, and expects only the finished file to remain and one log line to report the removal.
 */
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

TEST(Engine, StartingRemovesTheTemporaryFilesOfWritesThatDiedAndSaysSo) {
    ScratchDirectory dir;
    // Forking and reaping a child yields the id of a process that has certainly ended, which then
    // goes into the temporary names.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers the child copied from the test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string ended = std::to_string(child);
    dir.write("settings.store", "velvetlantern-store 1\nend\n");
    dir.write("settings.store." + ended + "-0.tmp", "velvetlantern-store 1\nbool sou");
    dir.write("imageNameToSave.png." + ended + "-1.tmp", "\x89PNG");

    // Has to exist before the engine, which logs while it is being constructed.
    LogCapture log;
    stage::EngineConfig config;
    config.writablePath = dir.folder();
    const stage::Engine engine(std::move(config));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.store"});
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "[files] removed 2 temporary files left by writes that did not finish"});
}

}  // namespace
