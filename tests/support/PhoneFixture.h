#pragma once

#include "platform/device/Device.h"
#include "platform/sdk/AdSimulation.h"
#include "support/ShellFixture.h"
#include "system/OSInfo.h"

namespace tovinka::testing {

// The game booted as an Android phone (ads exist only on a phone) with the simulated ad SDK's queue
// emptied and its videos ending as soon as they are shown.
class PhoneFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::AdSimulation::instance().clear();
        platform::AdSimulation::instance().videoMs = 0;
        platform::Device::instance().configure("android:13");
        system::OSInfo::refresh();
        boot();
    }
    void TearDown() override {
        platform::AdSimulation::instance().clear();
        platform::AdSimulation::instance().resetTimings();
        platform::Device::instance().configure("");
        system::OSInfo::refresh();
        ShellFixture::TearDown();
    }
};

}  // namespace tovinka::testing
