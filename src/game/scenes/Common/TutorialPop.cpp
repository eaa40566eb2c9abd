#include "scenes/Common/TutorialPop.h"

#include "Main.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common {

namespace {
constexpr const char* FEVER_LINE = "Drag the clippers over the sheep! Three cuts shear one. You have 30 seconds!";
}

TutorialPop::TutorialPop() {
    platform::ArtLibrary::instance().buildInto(*this, "TutorialPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    auto textPop = getChildAs<platform::MovieClip>("textPop");
    registerButtons({textPop});
    if (main && main->myClickManager && textPop) {
        main->myClickManager->addEventListener(textPop, [this](platform::MouseEvent&) { tapTextPop(); });
    }
}

void TutorialPop::initialize(uint32_t no) {
    scenarioNo = no;
    auto textPop = getChildAs<platform::MovieClip>("textPop");
    auto field = textPop ? textPop->getChildAs<platform::TextField>("text") : nullptr;
    if (!field) return;
    if (no == FEVER) {
        field->setText(FEVER_LINE);
    } else {
        platform::Log::write(logName() + ": scenario " + std::to_string(no) + " has no dialogue; a tap closes it");
    }
}

void TutorialPop::tapTextPop() {
    if (disposed || shouldClose()) return;
    if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
    close();
}

void TutorialPop::dispose() {
    if (disposed) return;
    disposed = true;
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
