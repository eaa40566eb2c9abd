#include "system/MyOptIn.h"

#include "ConsentPop.h"
#include "Main.h"
#include "platform/core/EventQueue.h"
#include "platform/lifecycle/Lifecycle.h"
#include "system/AdManager.h"
#include "system/OSInfo.h"

namespace tovinka::system {

MyOptIn::MyOptIn(std::function<void(const std::string&)> idfaCompletionCallback,
                 std::function<void()> consentAcceptedCallback)
    : BaseClass("OptIn"), consentAcceptedCallback_(std::move(consentAcceptedCallback)) {
    // Without a tracking service the status counts as decided: on iOS 14.5 and later the title asks for
    // consent only once this mark is stored.
    try {
        if (OSInfo::isIos() && OSInfo::compCurrentOSVer("14.5") >= 0 &&
            getFromDB("idfaauthorized", SaveValue(0)).toInt() != 1) {
            setForDB("idfaauthorized", SaveValue(1), true);
        }
    } catch (const std::exception&) {
        logWarning("MyOptIn() @ OS のバージョンを比べられません。");
    }
    // The id arrives between frames, as a fetch from the platform would, after the ad facade exists.
    if (idfaCompletionCallback) {
        std::weak_ptr<bool> alive = alive_;
        platform::EventQueue::instance().post([alive, callback = std::move(idfaCompletionCallback)] {
            if (alive.lock()) callback("");
        });
    }
}

MyOptIn::~MyOptIn() {
    if (concentPop) concentPop->hide();
}

std::string MyOptIn::describeIdfa(const std::string& idfa) {
    if (idfa.empty()) return "empty";
    return idfa.find_first_not_of("0-") == std::string::npos ? "all zeros" : "present";
}

void MyOptIn::showOptInDialogs() {
    logDebug("showOptInDialogs() @ 表示するダイアログはありません。");
}

bool MyOptIn::showConsentDialog() {
    if (getFromDB("consentAccepted", SaveValue(0)).toInt() == 1) {
        logDebug("MyOptIn > Show Consent Dialog > NO NEEDED");
        return false;
    }
    // One dialog at a time: a second call (the title and the tracking answer both ask) keeps it.
    if (concentPop && concentPop->isShown()) {
        logDebug("MyOptIn > Show Consent Dialog > ALREADY SHOWN");
        return true;
    }
    Main* root = Main::getInstance();
    if (!root) {
        logError("showConsentDialog() @ ルートがないため同意ダイアログを表示できません。");
        return true;
    }
    logDebug("MyOptIn > Show Consent Dialog > SHOW");
    auto parent = std::static_pointer_cast<platform::DisplayObjectContainer>(root->shared_from_this());
    concentPop = std::make_shared<ConsentPop>(parent, [this] { agree(); }, [this] { disagree(); });
    concentPop->show();
    return true;
}

void MyOptIn::agree() {
    setForDB("consentAccepted", SaveValue(1), true);
    if (consentAcceptedCallback_) consentAcceptedCallback_();
    if (Main* root = Main::getInstance(); root && root->adManager) root->adManager->showFooter();
    logDebug("TAP AGREE!!!");
    if (concentPop) concentPop->hide();
}

void MyOptIn::disagree() {
    // The exit takes effect after this step: the refusal is stored and the title asked for first.
    platform::Lifecycle::instance().terminateLater(0);
    logDebug("TAP DISAGREE!!!");
    if (concentPop) concentPop->hide();
    setForDB("consentAccepted", SaveValue(0), true);
    if (Main* root = Main::getInstance()) root->sceneControlToTitleScene();
}

}  // namespace tovinka::system
