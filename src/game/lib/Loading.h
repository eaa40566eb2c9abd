#pragma once

#include "system/BaseLoading.h"

namespace tovinka::lib {

// The game's curtain, built from the art library's "Loading" clip. Its frame scripts: frame 1 stops,
// hides it and puts it out of sight; frame 2 shows it over the centre of the design stage; frame 10
// waits there fully closed; frame 18 stops and takes it off its parent.
class Loading : public system::BaseLoading {
public:
    static constexpr const char* SYMBOL = "Loading";

    Loading();
};

}  // namespace tovinka::lib
