/*
 * Plays an ad SDK on timers: call picks the function by name, AdSimulation supplies the outcome of
 * a load or show, and results go out through the sink as status events. Delayed work goes through
 * after, which records its timer so that dispose can cancel it. At most one video is up at a time,
 * held in show_, and both its end timer and its close mark lead to endShow. Banners and MRecs are
 * kept by unit id in views_ and must be created before they can be shown.
 */
#include "platform/sdk/MaxSimulation.h"

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace tovinka::platform {
namespace {

constexpr const char* kTag = "[MaxSimulation] ";

// A missing argument, or one of another type, reads as empty text; createView ignores an empty
// unit id, and load and show answer it with a failure event.
std::string textArg(const std::vector<NativeArg>& args, size_t i) {
    if (i >= args.size()) return "";
    const std::string* text = std::get_if<std::string>(&args[i]);
    return text ? *text : "";
}

double numberArg(const std::vector<NativeArg>& args, size_t i) {
    if (i >= args.size()) return 0;
    const double* number = std::get_if<double>(&args[i]);
    return number ? *number : 0;
}

// The banner's size in window pixels: 320 × 50 points of a phone about 360 points wide.
Rect bannerRect() {
    const auto& device = Device::instance();
    const double point = device.windowWidth() / 360.0;
    const double width = 320 * point;
    const double height = 50 * point;
    // In a 720 × 1280 window a point is 2 pixels, so the banner is 640 × 100 at x 40, y 1180:
    // centred on the bottom edge.
    return Rect{(device.windowWidth() - width) / 2, device.windowHeight() - height, width, height};
}

}  // namespace

MaxSimulation::MaxSimulation(StatusSink sink) : sink_(std::move(sink)) {}

MaxSimulation::~MaxSimulation() {
    dispose();
}

// The flag goes up first, so call and send do nothing from here on. Timers and view handlers hold
// a plain pointer to this object, so they must be gone before it is; the destructor relies on
// this. A hidden ad view has id 0, which the layer never gives out, so removing it changes
// nothing.
void MaxSimulation::dispose() {
    if (disposed_) return;
    disposed_ = true;
    cancelTimers();
    auto& layer = NativeViewLayer::instance();
    if (show_) layer.remove(show_->card);
    show_.reset();
    for (auto& [unit, view] : views_) layer.remove(view.view);
    views_.clear();
}

// The level is one comma-separated text, such as
// "AdUnitID:u1,AdNetworkName:Simulated,Placement:,CreativeId:sim-1", and a failure adds
// ",ErrorCode:-1,ErrorMessage:No fill". The creative number rises with each event sent, so two
// events of one ad carry different numbers.
void MaxSimulation::send(const std::string& code, const std::string& unitId, const std::string& error) {
    if (disposed_) return;
    std::string level = "AdUnitID:" + unitId + ",AdNetworkName:Simulated,Placement:,CreativeId:sim-" +
                        std::to_string(++creative_);
    if (!error.empty()) level += ",ErrorCode:-1,ErrorMessage:" + error;
    sink_(code, level);
}

TimerQueue::TimerId MaxSimulation::after(int64_t ms, std::function<void()> work) {
    // The work needs its own timer id to leave timers_ when it fires, but the id is known only
    // once the timer has started. The shared cell is captured first and filled afterwards.
    auto id = std::make_shared<TimerQueue::TimerId>(0);
    *id = TimerQueue::instance().startOneShot(ms, [this, id, work = std::move(work)] {
        timers_.erase(*id);
        work();
    });
    timers_.insert(*id);
    return *id;
}

void MaxSimulation::cancelTimers() {
    for (auto id : timers_) TimerQueue::instance().cancel(id);
    timers_.clear();
}

std::string& MaxSimulation::unitOf(AdSimulation::Unit unit) {
    return unit == AdSimulation::Unit::Interstitial ? interstitialUnit_ : rewardedUnit_;
}

// Asks only for an initialised SDK, a unit id and stock; a video already on screen does not make
// this false, though show would then refuse.
bool MaxSimulation::isReady(AdSimulation::Unit unit) {
    if (!initialized_ || unitOf(unit).empty()) return false;
    return AdSimulation::instance().hasStock(unit);
}

void MaxSimulation::load(AdSimulation::Unit unit) {
    // A copy, so the answer names the unit that was asked for even if another id is set during the
    // delay.
    const std::string unitId = unitOf(unit);
    if (!initialized_ || unitId.empty()) {
        after(0, [this, unitId] { send("didFailToLoad", unitId, "SDK not ready"); });
        return;
    }
    // The answer follows the script as it stands when the load ends: a word queued meanwhile fills it.
    after(AdSimulation::instance().loadDelayMs, [this, unit, unitId] {
        switch (AdSimulation::instance().takeLoad(unit)) {
            case AdSimulation::LoadEnd::Ok:
                send("didLoad", unitId);
                break;
            case AdSimulation::LoadEnd::Fail:
                send("didFailToLoad", unitId, "No fill");
                break;
            case AdSimulation::LoadEnd::Hang:
                Log::write(std::string(kTag) + "a load hangs");
                break;
        }
    });
}

bool MaxSimulation::show(AdSimulation::Unit unit) {
    const std::string unitId = unitOf(unit);
    // These refusals come before takeShow, so the script is not asked for an outcome when no show
    // can start.
    if (!initialized_ || unitId.empty() || show_) {
        after(0, [this, unitId] { send("didFailToDisplay", unitId, "Cannot show now"); });
        return false;
    }
    auto end = AdSimulation::instance().takeShow(unit);
    if (!end) {
        after(0, [this, unitId] { send("didFailToDisplay", unitId, "No ad loaded"); });
        return false;
    }
    // A scripted display failure still answers true, unlike the refusals above; the caller learns
    // of it from the event. No card is added and show_ stays empty, so another show may follow at
    // once.
    if (*end == AdSimulation::ShowEnd::Failed) {
        after(0, [this, unitId] { send("didFailToDisplay", unitId, "Display failed"); });
        return true;
    }
    const bool rewarded = unit == AdSimulation::Unit::Rewarded;
    const int64_t length = AdSimulation::instance().videoMs;
    NativeViewLayer::View card;
    card.kind = NativeViewLayer::Kind::VideoCard;
    card.label = rewarded ? "Rewarded video" : "Interstitial video";
    // A hanging video has no known end, so its card gets -1 and no end timer is started below; the
    // close mark or dispose is what removes it.
    card.endsAtMs = *end == AdSimulation::ShowEnd::Hang ? -1 : Clock::instance().monotonicMs() + length;
    card.onPress = [this](NativeViewLayer::Region region) { pressed(region); };
    show_ = Show{unit, unitId, NativeViewLayer::instance().add(std::move(card)), {}};
    after(0, [this, unitId, rewarded] {
        send("didDisplay", unitId);
        if (rewarded) send("didStartRewardedVideo", unitId);
    });
    // Steps listed here are cancelled when the show ends early. With a length of 30000 ms, Stopped
    // ends at 15000 without a reward, and Clicked sends its click at 15000 and ends at 30000, also
    // without a reward.
    auto& timers = show_->timers;
    switch (*end) {
        case AdSimulation::ShowEnd::Finished:
            timers.push_back(after(length, [this, rewarded] { endShow(true, rewarded); }));
            break;
        case AdSimulation::ShowEnd::Stopped:
            timers.push_back(after(length / 2, [this] { endShow(false, false); }));
            break;
        case AdSimulation::ShowEnd::Clicked:
            timers.push_back(after(length / 2, [this, unitId] { send("didClick", unitId); }));
            timers.push_back(after(length, [this] { endShow(false, false); }));
            break;
        case AdSimulation::ShowEnd::Hang:
            Log::write(std::string(kTag) + "a shown video hangs");
            break;
        case AdSimulation::ShowEnd::Failed:
            break;
    }
    return true;
}

void MaxSimulation::endShow(bool watched, bool rewarded) {
    if (!show_) return;
    // The show is copied out and show_ emptied before anything is sent, so the events describe a
    // video that is already over and a second end finds nothing to do. Cancelling the remaining
    // steps keeps a late click or end from reaching the next show.
    const Show ended = *show_;
    show_.reset();
    for (auto id : ended.timers) {
        TimerQueue::instance().cancel(id);
        timers_.erase(id);
    }
    NativeViewLayer::instance().remove(ended.card);
    // The reward needs a rewarded unit watched to its end; didHide follows in either case and
    // comes last.
    if (watched && rewarded) {
        send("didCompleteRewardedVideo", ended.unitId);
        send("didRewardUser", ended.unitId);
    }
    send("didHide", ended.unitId);
}

void MaxSimulation::pressed(NativeViewLayer::Region region) {
    if (!show_) return;
    if (region == NativeViewLayer::Region::Close) {
        // Closing by hand counts as not watched, so a rewarded video closed early gives no reward.
        // A press elsewhere is a click and leaves the card up.
        endShow(false, false);
    } else {
        send("didClick", show_->unitId);
    }
}

void MaxSimulation::createView(const std::string& unitId, bool mrec) {
    if (unitId.empty()) return;
    // Creating a unit again keeps its entry, with any box on screen, and changes only the kind;
    // the label is read when a box is next added.
    views_[unitId].mrec = mrec;
    const auto delay = AdSimulation::instance().loadDelayMs;
    after(delay, [this, unitId] { send("didLoad", unitId); });
}

void MaxSimulation::showView(const std::string& unitId, const Rect& rect) {
    auto it = views_.find(unitId);
    if (it == views_.end()) {
        Log::write(std::string(kTag) + "show of an ad view that was not created");
        return;
    }
    auto& layer = NativeViewLayer::instance();
    it->second.rect = rect;
    // A view already on screen is moved, not added again, so each unit has at most one box and
    // keeps its place in the stacking order.
    if (it->second.view) {
        layer.setRect(it->second.view, rect);
        return;
    }
    NativeViewLayer::View box;
    box.kind = NativeViewLayer::Kind::Box;
    box.label = it->second.mrec ? "MRec" : "Banner";
    box.rect = rect;
    box.onPress = [this, unitId](NativeViewLayer::Region) { send("didClick", unitId); };
    it->second.view = layer.add(std::move(box));
}

void MaxSimulation::hideView(const std::string& unitId) {
    auto it = views_.find(unitId);
    if (it == views_.end() || !it->second.view) return;
    NativeViewLayer::instance().remove(it->second.view);
    // The entry stays with id 0, so a later showView adds a new box without another create.
    it->second.view = 0;
}

void MaxSimulation::destroyView(const std::string& unitId) {
    // The box must go first: erasing the entry loses the id needed to take it off the layer.
    hideView(unitId);
    views_.erase(unitId);
}

bool MaxSimulation::call(const std::string& function, const std::vector<NativeArg>& args) {
    using Unit = AdSimulation::Unit;
    if (disposed_) return false;
    if (function == "KSVMaxInitializeSdk") {
        // Once the SDK is up, another initialise call starts no timer and sends no event.
        if (!initialized_) {
            after(AdSimulation::instance().initDelayMs, [this] {
                initialized_ = true;
                if (!disposed_) sink_("didInitializeSdk", "");
            });
        }
    } else if (function == "KSVMaxIsInitializedSdk") {
        return initialized_;
    } else if (function == "KSVMaxIsMuted") {
        return muted_;
    } else if (function == "KSVMaxMute" || function == "KSVMaxUnmute") {
        muted_ = function == "KSVMaxMute";
    } else if (function == "KSVMaxShowMediationDebugger" || function == "KSVMaxEnableCreativeDebugger" ||
               function == "KSVMaxDisableCreativeDebugger") {
        Log::write(std::string(kTag) + function + ": the simulated SDK has no debugger");
    } else if (function == "KSVMaxInitInterstitialAd") {
        interstitialUnit_ = textArg(args, 0);
    } else if (function == "KSVMaxInitRewardedAd") {
        rewardedUnit_ = textArg(args, 0);
    } else if (function == "KSVMaxIsReadyInterstitialAd") {
        return isReady(Unit::Interstitial);
    } else if (function == "KSVMaxIsReadyRewardedAd") {
        return isReady(Unit::Rewarded);
    } else if (function == "KSVMaxLoadInterstitialAd") {
        load(Unit::Interstitial);
    } else if (function == "KSVMaxLoadRewardedAd") {
        load(Unit::Rewarded);
    } else if (function == "KSVMaxShowInterstitialAd") {
        return show(Unit::Interstitial);
    } else if (function == "KSVMaxShowRewardedAd") {
        return show(Unit::Rewarded);
    } else if (function == "KSVMaxCreateBanner") {
        createView(textArg(args, 0), false);
    } else if (function == "KSVMaxShowBanner") {
        showView(textArg(args, 0), bannerRect());
    } else if (function == "KSVMaxHideBanner" || function == "KSVMaxHideMRec") {
        hideView(textArg(args, 0));
    } else if (function == "KSVMaxDestroyBanner" || function == "KSVMaxDestroyMRec") {
        destroyView(textArg(args, 0));
    } else if (function == "KSVMaxCreateMRec") {
        createView(textArg(args, 0), true);
    } else if (function == "KSVMaxShowMRec") {
        // 300 × 250: the height follows the width.
        const double width = numberArg(args, 1);
        const double height = width * 250.0 / 300.0;
        // The last two arguments are the centre of the view: width 600 at (400, 700) gives a
        // height of 500 and a top left corner at (100, 450).
        showView(textArg(args, 0),
                 Rect{numberArg(args, 2) - width / 2, numberArg(args, 3) - height / 2, width, height});
    } else {
        Log::warning(std::string(kTag) + "unknown function " + function);
    }
    // Commands end here with false, which is no sign of failure; only the queries and the two show
    // functions give a meaningful answer.
    return false;
}

}  // namespace tovinka::platform
