#include "engine/web/BrowserStoreWriter.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace {

// clang-format off
EM_JS(void, stage_storage_persist, (), {
    Module.stageStorage.persist();
});
// clang-format on

}  // namespace

// The page reports a copy to IndexedDB that failed.
extern "C" EMSCRIPTEN_KEEPALIVE void stage_storage_failed(const char* reason) {
    stage::logLine("store", std::string("cannot keep the settings in the browser's storage: ") + reason);
}

namespace stage {

void BrowserStoreWriter::write(std::string document) {
    m_file.write(std::move(document));
    stage_storage_persist();
}

}  // namespace stage
