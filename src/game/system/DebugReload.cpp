#include "system/DebugReload.h"

#include <utility>

#include "Main.h"
#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"

namespace tovinka::system {
namespace {

void disposeGameManager(Main& main) {
    if (!main.gameManager) return;
    main.gameManager->dispose();
    main.gameManager.reset();
}

}  // namespace

void DebugReload::resetAll(Main& main, std::function<void()> done) {
    if (!main.pro) return;
    disposeGameManager(main);
    main.pro->resetData();
    main.pro->developer().clearLog();
    reload(main, std::move(done));
}

void DebugReload::preset(Main& main, data::DebugPreset::Kind kind, std::function<void()> done) {
    if (!main.pro) return;
    if (data::DebugPreset::isRestore(kind)) disposeGameManager(main);
    main.pro->resetData();
    main.pro->developer().clearLog();
    data::DebugPreset::write(kind, *main.pro);
    reload(main, [&main, kind, done = std::move(done)] {
        if (main.gameManager && main.gameManager->fieldManager) {
            for (const auto& [no, count] : data::DebugPreset::sheepAfterReload(kind)) {
                for (uint32_t i = 0; i < count; ++i) main.gameManager->fieldManager->addSheep(no, true);
            }
        }
        if (done) done();
    });
}

void DebugReload::landmarks(Main& main, uint32_t level, uint32_t grade, std::function<void()> done) {
    if (!main.pro) return;
    data::DebugPreset::writeLandmarks(*main.pro, level, grade);
    main.pro->developer().clearLog();
    reload(main, std::move(done));
}

void DebugReload::reload(Main& main, std::function<void()> afterHandler) {
    if (!main.master) {
        platform::Log::write("DebugReload: no master data to reload; nothing happens");
        return;
    }
    main.master->startLoadFiles([&main, afterHandler = std::move(afterHandler)] {
        main.fileLoadCompletionHandler();
        if (afterHandler) afterHandler();
    });
}

}  // namespace tovinka::system
