#pragma once

#include <memory>

#include "lib/BaseInterAdMC.h"

namespace tovinka::lib {

// The static overlay with its art: the ad area "ad_dummy", the close button "close_btn" and the idle
// decoration in which a sheep walks, stops and jumps. Every trigger shows the first frame.
class InterAdMC : public BaseInterAdMC {
public:
    static constexpr const char* SYMBOL = "InterAdMC";

    // A new overlay, set up on the root with the default minute.
    static std::shared_ptr<InterAdMC> create(system::IFAdHost& host, system::AdManager& ads);

    InterAdMC(system::IFAdHost& host, system::AdManager& ads);

protected:
    void changeDispType(const std::string& interAdType) override;
};

}  // namespace tovinka::lib
