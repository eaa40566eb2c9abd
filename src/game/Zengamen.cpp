/*
 * Runs a full-screen promotion from start to one of three reports to the host. The constructor
 * builds the art and parks the clip far off-screen; _start attaches it on top, starts the loader
 * and arms a give-up timer. _complete and _error record the outcome in stat, while closing by
 * button or timeout goes through call_zengamen_stop. The timer, stat and closed together decide
 * what a late timeout may still do.
 */
#include "Zengamen.h"

#include "common/AdZengamen.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/MouseEvent.h"
#include "system/BaseClass.h"
#include "system/IFAdHost.h"

namespace tovinka {

namespace {
constexpr const char* kTag = "Zengamen";
}

Zengamen::Zengamen(system::IFAdHost& host, const system::AdManager& ads, const std::string& domainName,
                   int32_t id, const std::string& prefix, int jp_en)
    : host(host), vNo(prefix), domain(domainName), appID(id) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    haikei = getChildAs<platform::MovieClip>("haikei");
    adWaku = getChildAs<platform::MovieClip>("ad_waku");
    loading = getChildAs<platform::MovieClip>("loading");
    closeBtn = adWaku ? adWaku->getChildAs<platform::MovieClip>("close_btn") : nullptr;
    // Missing art is logged and not fatal, which is why the clips are null-checked wherever they
    // are used.
    if (!haikei || !adWaku || !loading || !closeBtn) system::BaseClass::logError(kTag, "Zengamen() @ 絵が足りません。");
    // Frame 1 serves jp_en 0 and 1, and any other value, such as 2, gets frame 2.
    if (adWaku) adWaku->gotoAndStop(jp_en == 0 || jp_en == 1 ? 1 : 2);
    if (closeBtn) {
        closeListener = closeBtn->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                                                   [this](platform::Event&) { call_zengamen_stop(0); });
    }
    if (adWaku) adWaku->setVisible(false);
    setX(-3000);
    setY(-3000);
    adZengamen = std::make_unique<common::AdZengamen>(this, host, ads, vNo);
    if (loading) loading->stop();
}

Zengamen::~Zengamen() {
    // The timer callback holds a bare this, so it must not outlive the object.
    stopTimer();
}

void Zengamen::_start() {
    system::BaseClass::logInfo(kTag, "_start()");
    closed = false;
    adZengamen->_set(80, 431);
    setVisible(true);
    if (adWaku) adWaku->setVisible(false);
    if (loading) {
        loading->setVisible(true);
        loading->play();
    }
    platform::DisplayObjectContainer& root = host.adRoot();
    // shared_from_this needs the object to be owned by a shared_ptr already.
    if (!parent()) root.addChild(shared_from_this());
    root.setChildIndex(this, static_cast<int>(root.numChildren()) - 1);
    // After a failure the clip stays parked: no load, timer or second report follows.
    if (stat == 9) return;
    setX(0);
    setY(0);
    adZengamen->_start();
    // The loader may have failed at once; then the outcome is already reported.
    if (stat == 9) return;
    // Closing leaves the old timer running. Started at 0, closed at 1000 and reopened at 2000 ms,
    // it would end the new attempt at 3000, after only one second.
    stopTimer();
    timer = platform::TimerQueue::instance().startOneShot(GIVE_UP_MS, [this] {
        timer = 0;
        _abortLoading();
    });
    timerFlg = 1;
}

void Zengamen::_complete() {
    if (adWaku) adWaku->setVisible(true);
    stopTimer();
    if (loading) {
        loading->setVisible(false);
        loading->stop();
    }
    stat = 2;
    setX(0);
    setY(0);
    system::BaseClass::logInfo(kTag, "_complete() @ 表示しました。");
    host.call_zengamen_ok();
}

void Zengamen::_error() {
    stat = 9;
    // Without this the timeout could report a stop after the failure.
    stopTimer();
    setX(-3000);
    setY(-3000);
    adZengamen->_stop();
    system::BaseClass::logInfo(kTag, "_error() @ 表示できませんでした。");
    host.call_zengamen_ng();
}

void Zengamen::set_alpha(double alpha) {
    if (haikei) haikei->setAlpha(alpha);
}

// A reported outcome wins over the timeout. If the user closed the page while it was loading, the
// host has had its stop report, so the clip is only marked failed and removed.
void Zengamen::_abortLoading() {
    timerFlg = 0;
    if (stat == 2 || stat == 9) return;
    if (closed) {
        stat = 9;
        _remove();
        return;
    }
    system::BaseClass::logInfo(kTag, "_abortLoading() @ 時間切れで閉じます。");
    call_zengamen_stop(0);
}

// Leaves stat alone, so a promotion closed without failing can be started again.
void Zengamen::call_zengamen_stop(int flg) {
    closed = true;
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    setX(-3000);
    setY(-3000);
    if (loading) loading->stop();
    adZengamen->_stop();
    adZengamen->compFlg = 0;
    system::BaseClass::logInfo(kTag, "call_zengamen_stop() @ " + std::to_string(flg));
    host.call_zengamen_stop(flg);
}

void Zengamen::_chudan() {
    adZengamen->_chudan();
}

void Zengamen::_onActive() {
    adZengamen->_onActive();
}

// Final teardown without a report to the host. The close listener is added only in the
// constructor, so a later _start would show a button that no longer closes.
void Zengamen::_remove() {
    if (closeBtn && closeListener != 0) closeBtn->removeEventListener(closeListener);
    closeListener = 0;
    stopTimer();
    if (parent()) parent()->removeChild(this);
    adZengamen->_stop();
}

void Zengamen::stopTimer() {
    if (timer != 0) platform::TimerQueue::instance().cancel(timer);
    timer = 0;
    timerFlg = 0;
}

}  // namespace tovinka
