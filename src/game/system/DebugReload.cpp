/*
 * Puts the player state into a known state and then runs the normal master data load, so the game
 * comes back up as after a start. The public methods differ in what they clear or write
 * beforehand, and all of them hand their follow-up work to reload, which runs it after the root's
 * completion handler.
 */
#include "system/DebugReload.h"

#include <cassert>
#include <utility>

#include "Main.h"
#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"

namespace tovinka::system {
namespace {

void disposeGameManager(Main& main) {
    if (!main.gameManager) return;
    main.gameManager->dispose();
    main.gameManager.reset();
}

}  // namespace

// The manager goes before resetData, so it is no longer there when the state is emptied.
void DebugReload::resetAll(Main& main, std::function<void()> done) {
    assert(main.pro && "the developer tools run on a started game");
    disposeGameManager(main);
    main.pro->resetData();
    main.pro->developer().clearLog();
    reload(main, std::move(done));
}

// The order matters: resetData runs before write, or it would wipe the preset just written.
void DebugReload::preset(Main& main, data::DebugPreset::Kind kind, std::function<void()> done) {
    assert(main.pro && "the developer tools run on a started game");
    if (data::DebugPreset::isRestore(kind)) disposeGameManager(main);
    main.pro->resetData();
    main.pro->developer().clearLog();
    data::DebugPreset::write(kind, *main.pro);
    // The sheep wait for this callback because only the completion handler's new field may receive
    // them; without a game manager or field they are skipped.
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
    assert(main.pro && "the developer tools run on a started game");
    data::DebugPreset::writeLandmarks(*main.pro, level, grade);
    main.pro->developer().clearLog();
    reload(main, std::move(done));
}

// The callback holds main by reference, so the root must outlive the load. An empty afterHandler
// is allowed.
void DebugReload::reload(Main& main, std::function<void()> afterHandler) {
    assert(main.master && "the developer tools run on a started game");
    main.master->startLoadFiles([&main, afterHandler = std::move(afterHandler)] {
        main.fileLoadCompletionHandler();
        if (afterHandler) afterHandler();
    });
}

}  // namespace tovinka::system
