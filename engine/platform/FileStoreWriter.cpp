/*
 * Replaces the same file with each document given and keeps the reason of every failed attempt
 * until takeFailures() hands the list over and leaves it empty.
 */
#include "engine/platform/FileStoreWriter.h"

#include <cstdint>
#include <span>
#include <utility>

namespace stage {

FileStoreWriter::FileStoreWriter(std::string filePath, AtomicFileWriter writer)
    : m_filePath(std::move(filePath)), m_writer(std::move(writer)) {}

void FileStoreWriter::write(std::string document) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(document.data());
    std::string error;
    if (!m_writer.replace(m_filePath, std::span(bytes, document.size()), error))
        m_failures.push_back(std::move(error));
}

std::vector<std::string> FileStoreWriter::takeFailures() {
    return std::exchange(m_failures, {});
}

}  // namespace stage
