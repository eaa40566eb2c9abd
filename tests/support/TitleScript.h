#pragma once

#include <string>

namespace tovinka::testing {

// Play-script lines that wait at the title until its start button can be tapped. A profile that has
// not agreed to the consent dialog gets the dialog at the title first; these lines agree to it. A
// profile that has agreed goes straight on. Start every run that begins at the title with them.
inline std::string pastConsentScript() {
    return "wait-for @agreeButton @startButton 600\ntap-if @agreeButton\nwait-for @startButton 600\n";
}

}  // namespace tovinka::testing
