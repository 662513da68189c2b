#include "engine/platform/BackgroundStoreWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <semaphore>
#include <string>
#include <vector>

namespace {

// What the gated writer did, shared with the test, which owns it no longer once the background
// writer has it.
struct Disk {
    std::counting_semaphore<16> entered{0};  // a write began
    std::counting_semaphore<16> allowed{0};  // a write may finish
    std::vector<std::string> written;
};

// A writer whose every write waits until the test lets it finish, as a write to a slow disk does.
// A text starting with "full" fails.
class GatedWriter final : public stage::StoreWriter {
public:
    explicit GatedWriter(std::shared_ptr<Disk> disk) : m_disk(std::move(disk)) {}

    void write(std::string document) override {
        m_disk->entered.release();
        m_disk->allowed.acquire();
        if (document.starts_with("full")) {
            m_failures.push_back("cannot write " + document + ": No space left on device");
        } else {
            m_disk->written.push_back(std::move(document));
        }
    }
    void sync() override {}
    std::vector<std::string> takeFailures() override { return std::exchange(m_failures, {}); }

private:
    std::shared_ptr<Disk> m_disk;
    std::vector<std::string> m_failures;
};

// Writes "first" and returns once the disk holds it.
void startFirstWrite(stage::BackgroundStoreWriter& writer, Disk& disk) {
    writer.write("first");
    disk.entered.acquire();
}

TEST(BackgroundStoreWriter, WritesNeverWaitAndOnlyTheLatestWaitingTextIsWritten) {
    auto disk = std::make_shared<Disk>();
    stage::BackgroundStoreWriter writer(std::make_unique<GatedWriter>(disk));
    startFirstWrite(writer, *disk);
    // The disk holds the first write; these return at once all the same.
    writer.write("second");
    writer.write("third");
    disk->allowed.release(2);
    writer.sync();
    EXPECT_EQ(disk->written, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(writer.takeFailures().empty());
}

TEST(BackgroundStoreWriter, FailuresReachTheCallerOnceEach) {
    auto disk = std::make_shared<Disk>();
    stage::BackgroundStoreWriter writer(std::make_unique<GatedWriter>(disk));
    disk->allowed.release(2);
    writer.write("full 1");
    writer.sync();
    writer.write("kept");
    writer.sync();
    EXPECT_EQ(writer.takeFailures(),
              std::vector<std::string>{"cannot write full 1: No space left on device"});
    EXPECT_TRUE(writer.takeFailures().empty());
    EXPECT_EQ(disk->written, std::vector<std::string>{"kept"});
}

TEST(BackgroundStoreWriter, ClosingWritesWhatIsStillWaiting) {
    auto disk = std::make_shared<Disk>();
    {
        stage::BackgroundStoreWriter writer(std::make_unique<GatedWriter>(disk));
        startFirstWrite(writer, *disk);
        writer.write("last");
        disk->allowed.release(2);
    }
    EXPECT_EQ(disk->written, (std::vector<std::string>{"first", "last"}));
}

TEST(BackgroundStoreWriter, SyncWithNothingWrittenReturnsAtOnce) {
    auto disk = std::make_shared<Disk>();
    stage::BackgroundStoreWriter writer(std::make_unique<GatedWriter>(disk));
    writer.sync();
    EXPECT_TRUE(disk->written.empty());
}

}  // namespace
