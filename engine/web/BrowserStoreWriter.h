#pragma once

#include <string>
#include <vector>

#include "engine/platform/FileStoreWriter.h"
#include "engine/platform/StoreWriter.h"

namespace stage {

// The settings in the browser: the file is replaced whole in the page's memory file system, as
// on a disk, and the page (Module.stageStorage, web/shell/page.js) then copies the folder to
// IndexedDB in one transaction, so that a tab closed at any moment keeps either the old settings
// or the new ones, whole. The copy is the browser's to finish: sync() cannot wait for it, and a
// copy that fails is logged by the page's report (tag "store").
class BrowserStoreWriter final : public StoreWriter {
public:
    explicit BrowserStoreWriter(std::string filePath) : m_file(std::move(filePath)) {}

    void write(std::string document) override;
    void sync() override {}
    [[nodiscard]] std::vector<std::string> takeFailures() override { return m_file.takeFailures(); }

private:
    FileStoreWriter m_file;
};

}  // namespace stage
