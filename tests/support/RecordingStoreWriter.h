#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/StoreWriter.h"

// A settings writer that writes nowhere and notes what it was asked, in order: "write" and
// "sync". The notes outlive the writer, which the engine owns.
class RecordingStoreWriter final : public stage::StoreWriter {
public:
    using Calls = std::shared_ptr<std::vector<std::string>>;

    explicit RecordingStoreWriter(Calls calls) : m_calls(std::move(calls)) {}

    void write(std::string /*document*/) override { m_calls->push_back("write"); }
    void sync() override { m_calls->push_back("sync"); }
    std::vector<std::string> takeFailures() override { return {}; }

private:
    Calls m_calls;
};
