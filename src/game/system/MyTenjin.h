#pragma once

#include <string>

#include "system/BaseClass.h"

namespace tovinka::system {

// Attribution service. No attribution SDK is available on this platform, so every operation is skipped
// after its log line, as on a device without the native extension.
class MyTenjin : public BaseClass {
public:
    MyTenjin();
    // Ad-network attribution at first launch (iOS only); skipped without the SDK.
    static void registerAppForAdNetworkAttribution();
    // Keeps the advertising id; the SDK would start here.
    void setIDFA(const std::string& idfa);
    const std::string& idfa() const { return idfa_; }

private:
    std::string idfa_;
};

}  // namespace tovinka::system
