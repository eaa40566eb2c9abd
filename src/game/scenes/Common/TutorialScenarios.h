#pragma once

#include <cstdint>

namespace tovinka::scenes::Common {

class TutorialPop;

// The eleven tutorial dialogues, one step routine per scenario, each branching on the phase. A routine
// builds its phase from the popup's building blocks; the last phase closes the popup.
class TutorialScenarios {
public:
    // Runs the popup's scenario's step for the phase; an unknown scenario closes the popup at once.
    static void step(TutorialPop& pop, uint32_t phase);

    // The two lines that the exchange tutorial and the expansion tutorial share.
    static constexpr const char* EXCHANGE_UNLOCKED_LINE =
        "Rainbow stones can now be exchanged for parachute nets and coins!";
    static constexpr const char* EXCHANGE_BUTTON_LINE = "You'll find the Exchange button under Upgrade.";

private:
    static void opening(TutorialPop& pop, uint32_t phase);
    static void capture1(TutorialPop& pop, uint32_t phase);
    static void capture2(TutorialPop& pop, uint32_t phase);
    static void capture3(TutorialPop& pop, uint32_t phase);
    static void mix(TutorialPop& pop, uint32_t phase);
    static void rainbowStone(TutorialPop& pop, uint32_t phase);
    static void gacha(TutorialPop& pop, uint32_t phase);
    static void fever(TutorialPop& pop, uint32_t phase);
    static void rainbowStoneAuto(TutorialPop& pop, uint32_t phase);
    static void exchange(TutorialPop& pop, uint32_t phase);
    static void expansion1(TutorialPop& pop, uint32_t phase);
    // A phase the routine does not know: logged, and the dialogue ends rather than stalls.
    static void unknownPhase(TutorialPop& pop, uint32_t phase);
};

}  // namespace tovinka::scenes::Common
