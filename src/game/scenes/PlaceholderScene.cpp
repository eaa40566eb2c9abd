#include "scenes/PlaceholderScene.h"

#include "Main.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

namespace tovinka::scenes {

PlaceholderScene::PlaceholderScene(system::SceneType type, std::vector<Link> links, bool overlaysOn)
    : type(std::move(type)), links(std::move(links)) {
    // The parameter has been moved from and hides the member, so the name must be read through
    // this->.
    platform::ArtLibrary::instance().buildInto(*this, "STANDIN_" + this->type);
    // False leaves both triggers as they were; it does not switch them off.
    if (main && main->adManager && overlaysOn) {
        main->adManager->setHouchiOn(true);
        main->adManager->setChudanFukkiOn(true);
    }
}

void PlaceholderScene::_start() {
    BaseScene::_start();
    if (!main || !main->myClickManager) return;
    for (const auto& [childName, target] : links) {
        auto button = getChildByName(childName);
        if (!button) {
            // A link whose child is missing is logged and skipped, and the others still work.
            platform::Log::write(logName() + " @ " + childName + " がありません。");
            continue;
        }
        main->myClickManager->addEventListener(button, [this, target = target](platform::MouseEvent&) {
            if (!main) return;
            if (main->soundMaster) main->soundMaster->playSE("BUTTON");
            main->sceneController->toScene(target);
        });
    }
}

void PlaceholderScene::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BaseScene::dispose();
}

}  // namespace tovinka::scenes
