#pragma once

#include <string>
#include <vector>

#include "support/ShellFixture.h"
#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/ExtensionContext.h"
#include "platform/sdk/MaxSimulation.h"
#include "platform/sdk/NativeJournal.h"
#include "platform/sdk/NativeViewLayer.h"
#include "system/Ad/AppLovinMax.h"
#include "system/AdManager.h"

namespace tovinka::testing {

// The shell booted as a given device with the simulated ad SDK: fresh ad script, journal and native
// views per test.
class AdsFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        resetAds();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        resetAds();
        platform::ExtensionContext::registerPlugin(
            platform::MaxSimulation::EXTENSION_ID, [](platform::NativePlugin::StatusSink sink) {
                return std::make_unique<platform::MaxSimulation>(std::move(sink));
            });
        platform::Device::instance().configure("");
        system::OSInfo::refresh();
    }
    static void resetAds() {
        platform::AdSimulation::instance().clear();
        platform::AdSimulation::instance().resetTimings();
        platform::NativeJournal::instance().clear();
        platform::NativeViewLayer::instance().clear();
    }

    // Boots as the device and plays until the SDK reports itself initialised.
    void bootAs(const std::string& device) {
        platform::Device::instance().configure(device);
        system::OSInfo::refresh();
        boot();
        if (device.rfind("ios", 0) == 0 || device.rfind("android", 0) == 0) {
            ASSERT_TRUE(runUntil([this] { return ads().isReadyRectan(); }, 300));
        }
    }
    system::AdManager& ads() { return *main->adManager; }
    system::Ad::AppLovinMax& adapter() { return main->adManager->adapter(); }
    static platform::AdSimulation& simulation() { return platform::AdSimulation::instance(); }

    // How many journaled calls of the function there are so far.
    static size_t calls(const std::string& function) {
        size_t n = 0;
        for (const auto& entry : platform::NativeJournal::instance().entries()) n += entry.function == function;
        return n;
    }
    // How many "didLoad" events of the unit (by its role, e.g. "interstitial unit") were delivered.
    static size_t loadsOf(const std::string& role) {
        size_t n = 0;
        for (const auto& entry : platform::NativeJournal::instance().entries()) {
            n += entry.function == "status:didLoad" && entry.arguments.find("<" + role + ">") != std::string::npos;
        }
        return n;
    }
    // The wall times of the journaled calls of the function.
    static std::vector<int64_t> callTimes(const std::string& function) {
        std::vector<int64_t> times;
        for (const auto& entry : platform::NativeJournal::instance().entries()) {
            if (entry.function == function) times.push_back(entry.wallMs);
        }
        return times;
    }
    // How many log lines contain the text.
    static size_t logCount(const std::string& text) {
        size_t n = 0;
        for (const auto& line : platform::Log::history()) n += line.find(text) != std::string::npos;
        return n;
    }
    // The native views with that label.
    static std::vector<platform::NativeViewLayer::View> views(const std::string& label) {
        std::vector<platform::NativeViewLayer::View> out;
        for (const auto& view : platform::NativeViewLayer::instance().views()) {
            if (view.label == label) out.push_back(view);
        }
        return out;
    }
};

}  // namespace tovinka::testing
