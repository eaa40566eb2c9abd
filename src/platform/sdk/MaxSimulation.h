#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TimerQueue.h"
#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/NativePlugin.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {

// The simulated ad-mediation plug-in "jp.kestrove.Max": an SDK that initialises, loads, shows and
// ends ads as AdSimulation's script says, with delays and video length on the program's clock. A
// shown video is a full-screen card of the native-view layer; banners and MRecs are labelled boxes.
class MaxSimulation : public NativePlugin {
public:
    static constexpr const char* EXTENSION_ID = "jp.kestrove.Max";

    // A plug-in that sends its events through the sink.
    explicit MaxSimulation(StatusSink sink);
    // Disposes: its views leave the native-view layer.
    ~MaxSimulation() override;

    // Runs one of the plug-in's "KSVMax…" functions; unknown functions are logged and answer false.
    bool call(const std::string& function, const std::vector<NativeArg>& args) override;
    // Stops every pending answer and removes its views.
    void dispose() override;

private:
    struct AdView {
        bool mrec = false;
        NativeViewLayer::ViewId view = 0;  // 0 while hidden
        Rect rect;
    };
    struct Show {
        AdSimulation::Unit unit;
        std::string unitId;
        NativeViewLayer::ViewId card = 0;
        std::vector<TimerQueue::TimerId> timers;  // the show's own steps
    };

    void send(const std::string& code, const std::string& unitId, const std::string& error = "");
    TimerQueue::TimerId after(int64_t ms, std::function<void()> work);
    void cancelTimers();
    std::string& unitOf(AdSimulation::Unit unit);
    bool isReady(AdSimulation::Unit unit);
    void load(AdSimulation::Unit unit);
    bool show(AdSimulation::Unit unit);
    void endShow(bool watched, bool rewarded);
    void pressed(NativeViewLayer::Region region);
    void createView(const std::string& unitId, bool mrec);
    void showView(const std::string& unitId, const Rect& rect);
    void hideView(const std::string& unitId);
    void destroyView(const std::string& unitId);

    StatusSink sink_;
    bool disposed_ = false;
    bool initialized_ = false;
    bool muted_ = false;
    std::string interstitialUnit_;
    std::string rewardedUnit_;
    std::map<std::string, AdView> views_;
    std::optional<Show> show_;
    std::set<TimerQueue::TimerId> timers_;
    int creative_ = 0;
};

}  // namespace tovinka::platform
