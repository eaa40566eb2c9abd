/*
 * Drives the tracking question, the advertising id fetch and the consent dialog as one chain.
 * Where the system question is still open on iOS 14.5 or later, the constructor only marks it
 * pending; showOptInDialogs() asks it, and the answer starts the id fetch and then brings up the
 * consent dialog. In the other cases the constructor fetches the id at once. Service answers
 * arrive in callbacks that first test a weak pointer to alive_, and fetching_ and awaitingAnswer_
 * turn away answers nobody is waiting for.
 */
#include "system/MyOptIn.h"

#include "ConsentPop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/lifecycle/Lifecycle.h"
#include "system/OSInfo.h"

namespace tovinka::system {

using platform::TrackingAuthorization;

MyOptIn::MyOptIn(platform::DisplayObjectContainer& dialogParent,
                 std::function<void(const std::string&)> idfaCompletionCallback,
                 std::function<void()> consentAcceptedCallback, std::function<void()> consentRefusedCallback)
    : BaseClass("OptIn"),
      IDFACompletionCallback(std::move(idfaCompletionCallback)),
      consentAcceptedCallback_(std::move(consentAcceptedCallback)),
      consentRefusedCallback_(std::move(consentRefusedCallback)),
      dialogParent_(dialogParent) {
    auto& tracking = TrackingAuthorization::instance();
    logDebug(std::string("MyOptIn Ver.") + VERSION + " (tracking service " + TrackingAuthorization::VERSION + ")");
    isSupportedPlatform = tracking.isSupported();
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
    const Status status = tracking.status();
    logStatus(status);
    if (OSInfo::isIos() && isOverIOS14_5()) {
        // Returning here leaves the id unfetched: onAuthorizationChanged() requests it once the
        // player has answered, and idfa() holds no value until then.
        if (status == Status::NotDetermined) {
            shouldShowIDFADialog = true;
            return;
        }
        // Answered before this save knew of it (a system-wide setting, a reinstall): without the
        // mark the title would never ask for consent.
        if (getFromDB("idfaauthorized", SaveValue(0)).toInt() != 1) {
            logInfo("トラッキングの状態が決まっているため idfaauthorized を記録します。");
            setForDB("idfaauthorized", SaveValue(1), true);
        }
    }
    getIDFA();
}

MyOptIn::~MyOptIn() {
    // The dialog's button callbacks hold a raw pointer to this object, so an open dialog is hidden
    // along with it.
    if (concentPop) concentPop->hide();
}

bool MyOptIn::isOverIOS14_5() {
    try {
        // The platform test comes first, so the version is compared only on iOS; 14.5 itself
        // compares as 0 and counts.
        return OSInfo::isIos() && OSInfo::compCurrentOSVer("14.5") >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::string MyOptIn::describeIdfa(const std::string& idfa) {
    if (idfa.empty()) return "empty";
    // Zeros and hyphens alone leave nothing to find: "0000-00" gives "all zeros", while "0000-0a"
    // stops at the "a" and gives "present".
    return idfa.find_first_not_of("0-") == std::string::npos ? "all zeros" : "present";
}

bool MyOptIn::hasValidIDFA() const {
    return _idfa && describeIdfa(*_idfa) == "present";
}

void MyOptIn::logStatus(Status status) {
    switch (status) {
        case Status::NotDetermined:
            logDebug("まだ認証要求をしていないので要求ダイアログを表示。");
            break;
        case Status::Authorized:
            logDebug("IDFA の使用が許可された、またはユーザー認証を必要としないプラットフォーム。");
            break;
        case Status::Denied:
            logDebug("IDFA の使用が拒否された。");
            break;
        case Status::Restricted:
            logDebug("IDFA へのアクセスが制限されている。");
            break;
    }
}

void MyOptIn::getIDFA() {
    // Set before the request so that onIdfa() also accepts an answer delivered inside the call.
    fetching_ = true;
    // The answer may come after this object is gone; the weak pointer has then expired and the
    // callback touches no member.
    std::weak_ptr<bool> alive = alive_;
    TrackingAuthorization::instance().fetchAdvertisingId(
        [this, alive](const TrackingAuthorization::Completion& result) {
            if (alive.lock()) onIdfa(result.id, result.limitAdTracking);
        },
        [this, alive](const std::string& message) {
            if (!alive.lock()) return;
            logError("IDFAErrorHandler() @ IDFA の取得がエラーになった。 " + message);
            // An error takes the same path as an answer, so the completion callback still runs.
            onIdfa(std::nullopt, false);
        });
}

void MyOptIn::onIdfa(const std::optional<std::string>& id, bool limitAdTracking) {
    if (!fetching_) {
        logWarning("onIdfa() @ 要求していない IDFA の応答は無視します。");
        return;
    }
    // Closes the request before the callback runs; a repeated answer then ends at the check above.
    fetching_ = false;
    _idfa = id.value_or("");
    if (id) {
        logDebug("取得した IDFA: " + describeIdfa(*id));
        logDebug(std::string("ユーザーが限定的な広告トラッキングを行っているかどうか: ") +
                 (limitAdTracking ? "true" : "false"));
    }
    if (IDFACompletionCallback) IDFACompletionCallback(*_idfa);
}

void MyOptIn::showOptInDialogs() {
    if (!shouldShowIDFADialog) {
        logDebug("showOptInDialogs() @ 表示するダイアログはありません。");
        return;
    }
    // Only the constructor sets this flag, so clearing it here means the question is asked at most
    // once per object.
    shouldShowIDFADialog = false;
    dialogDisplayed = true;
    awaitingAnswer_ = true;
    std::weak_ptr<bool> alive = alive_;
    TrackingAuthorization::instance().requestAuthorization([this, alive](Status status) {
        if (alive.lock()) onAuthorizationChanged(status);
    });
}

void MyOptIn::onAuthorizationChanged(Status status) {
    if (!awaitingAnswer_) {
        logWarning(std::string("IDFAAuthorisationChangedHandler() @ 2 度目の応答は無視します。 status:") +
                   TrackingAuthorization::toString(status));
        return;
    }
    awaitingAnswer_ = false;
    logDebug(std::string("IDFAAuthorisationChangedHandler() @ status:") + TrackingAuthorization::toString(status));
    logStatus(TrackingAuthorization::instance().status());
    getIDFA();
    // Recorded for whatever answer came, refusal included: the mark says the question is settled,
    // not that tracking was allowed.
    setForDB("idfaauthorized", SaveValue(1), true);
    showConsentDialog();
}

bool MyOptIn::showConsentDialog() {
    // Only a stored 1 skips the dialog; the 0 written by disagree() lets a later call ask again.
    if (getFromDB("consentAccepted", SaveValue(0)).toInt() == 1) {
        logDebug("MyOptIn > Show Consent Dialog > NO NEEDED");
        return false;
    }
    // One dialog at a time: a second call (the title and the tracking answer both ask) keeps it.
    if (concentPop && concentPop->isShown()) {
        logDebug("MyOptIn > Show Consent Dialog > ALREADY SHOWN");
        return true;
    }
    logDebug("MyOptIn > Show Consent Dialog > SHOW");
    // shared_from_this() needs the parent to be owned by a shared_ptr already, otherwise it throws
    // std::bad_weak_ptr. The cast itself is not checked at run time.
    auto parent =
        std::static_pointer_cast<platform::DisplayObjectContainer>(dialogParent_.shared_from_this());
    concentPop = std::make_shared<ConsentPop>(parent, [this] { agree(); }, [this] { disagree(); });
    concentPop->show();
    return true;
}

void MyOptIn::agree() {
    // Stored ahead of the callback, so a showConsentDialog() call made from there already finds
    // the consent.
    setForDB("consentAccepted", SaveValue(1), true);
    if (consentAcceptedCallback_) consentAcceptedCallback_();
    logDebug("TAP AGREE!!!");
    if (concentPop) concentPop->hide();
}

void MyOptIn::disagree() {
    // The exit takes effect after this step: the refusal is stored and the title asked for first.
    platform::Lifecycle::instance().terminateLater(0);
    logDebug("TAP DISAGREE!!!");
    if (concentPop) concentPop->hide();
    setForDB("consentAccepted", SaveValue(0), true);
    if (consentRefusedCallback_) consentRefusedCallback_();
}

}  // namespace tovinka::system
