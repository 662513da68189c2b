#pragma once

#include <string>
#include <vector>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/StoreWriter.h"

namespace stage {

// Writes the settings file on the calling thread, through AtomicFileWriter: synced, then renamed
// over the old one. Each write is durable when write() returns.
class FileStoreWriter final : public StoreWriter {
public:
    explicit FileStoreWriter(std::string filePath, AtomicFileWriter writer = AtomicFileWriter());

    void write(std::string document) override;
    void sync() override {}
    [[nodiscard]] std::vector<std::string> takeFailures() override;

private:
    std::string m_filePath;
    AtomicFileWriter m_writer;
    std::vector<std::string> m_failures;
};

}  // namespace stage
