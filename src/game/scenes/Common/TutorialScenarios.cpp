/*
 * Turns a scenario number and a phase into one page of a scripted dialogue. The popup hands itself
 * in, step picks a routine by scenarioNo, and the routine's switch on the phase calls the popup's
 * building blocks for pictures, lines and receipts, or ends the popup. The routines keep no state:
 * the phase counter and the way to the player's gifts belong to the popup, whose private members
 * are open here through friendship. Phases start at 1 with openScenario and run without gaps, so a
 * page inserted in the middle means renumbering the cases after it.
 */
#include "scenes/Common/TutorialScenarios.h"

#include <string>

#include "Pro.h"
#include "platform/core/Log.h"
#include "scenes/Common/TutorialPop.h"

namespace tovinka::scenes::Common {

// Scenario numbers run from 1 to 11 while scenarioNo starts at 0, so a popup that was given no
// scenario lands in the default branch too. A new scenario needs a constant in the popup, a
// routine and a case here.
void TutorialScenarios::step(TutorialPop& pop, uint32_t phase) {
    switch (pop.scenarioNo) {
        case TutorialPop::OP: return opening(pop, phase);
        case TutorialPop::CAPTURE_1: return capture1(pop, phase);
        case TutorialPop::CAPTURE_2: return capture2(pop, phase);
        case TutorialPop::CAPTURE_3: return capture3(pop, phase);
        case TutorialPop::MIX: return mix(pop, phase);
        case TutorialPop::RAINBOW_STONE: return rainbowStone(pop, phase);
        case TutorialPop::GACHA: return gacha(pop, phase);
        case TutorialPop::FEVER: return fever(pop, phase);
        case TutorialPop::RAINBOW_STONE_AUTO: return rainbowStoneAuto(pop, phase);
        case TutorialPop::EXCHANGE: return exchange(pop, phase);
        case TutorialPop::EXPANSION_1: return expansion1(pop, phase);
        default:
            platform::Log::write(pop.logName() + ": unknown scenario " + std::to_string(pop.scenarioNo) +
                                 "; closed without a dialogue");
            pop.end();
    }
}

// The shared default of the routines. capture2, for instance, knows phases 1 and 2, so a 3 is
// logged with the scenario number and closes the popup; a phase of 0 ends the same way.
void TutorialScenarios::unknownPhase(TutorialPop& pop, uint32_t phase) {
    platform::Log::write(pop.logName() + ": scenario " + std::to_string(pop.scenarioNo) + " has no phase " +
                         std::to_string(phase) + "; closed");
    pop.end();
}

// The longest dialogue: 18 spoken pages, then a receipt, then the grant. A phase that only calls
// line asks for no picture, so op_2 from phase 3 also serves phases 4 and 5 until phase 6 changes
// to op_3.
void TutorialScenarios::opening(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        // The true asks for large text. The label brings a picture in from the start, which is why
        // the later phases use pictureChange without a pictureIn.
        case 1: return pop.openScenario("Welcome to Baarloo!", true, "op_1");
        case 2: return pop.line("I'm the alpaca who runs this farm. Nice to meet you!");
        case 3:
            pop.pictureChange("op_2");
            return pop.line("Truth is, running the farm all by myself hasn't gone so well...");
        case 4: return pop.line("So you turning up here today is a real stroke of luck!");
        case 5: return pop.line("With your help, this farm could really thrive.");
        case 6:
            pop.pictureChange("op_3");
            return pop.line("How about it? Shall we run this place together?");
        case 7: return pop.line("You'll help me catch sheep, sell their wool and grow the farm.");
        case 8:
            pop.pictureChange("op_4");
            return pop.line("Right now, the farm keeps just 10 sheep.");
        case 9:
            pop.pictureChange("op_5");
            return pop.line("But there's plenty of room for more of them!");
        case 10:
            pop.pictureChange("op_6");
            return pop.line("Head to the Roundup Range to catch more sheep.");
        case 11:
            pop.pictureChange("op_7");
            return pop.line("More sheep means more wool, and more wool means more profit!");
        case 12:
            pop.pictureChange("op_8");
            return pop.line("Build workshops to turn all that wool into products.");
        case 13:
            pop.pictureChange("op_9");
            return pop.line("Once you have more sheep, the pasture can grow bigger.");
        case 14:
            pop.pictureChange("op_10");
            return pop.line("Other areas have room for brand-new pastures, too.");
        case 15:
            pop.pictureChange("op_11");
            return pop.line("Upgrade your workshops to raise your profits even more.");
        case 16:
            pop.pictureChange("op_12");
            return pop.line("Phew... All this talking has worn me out.");
        case 17: return pop.line("Here, take these funds to get you started.");
        case 18: return pop.line("Now go and whip this farm into shape! I'm counting on you!");
        // The receipt only announces the gift; nothing is credited yet. Its button leads to phase
        // 20, so a popup disposed while the receipt is up grants no money.
        case 19: return pop.giftStep(TutorialPop::Receipt::Money);
        case 20:
            // The amount is read from the player state at this moment, not fixed in the script.
            pop.pro().addMoney(pop.pro().initialMoney());
            return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

void TutorialScenarios::capture1(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("Ready to meet some new sheep?");
        case 2: return pop.line("Catching sheep takes a bit of a knack. Let me show you how!");
        case 3:
            // Phase 1 opened without a picture, so the first one has to come in before
            // pictureChange has anything to change.
            pop.pictureIn("capture_1");
            return pop.line("A net catches one sheep at a time.");
        case 4:
            pop.pictureChange("capture_2");
            return pop.line("This time I've got a parachute net ready for you. It catches lots at once!");
        case 5:
            pop.pictureChange("capture_3");
            // The \n forces the break here, so the sentence starts its second line at "a whole
            // flock".
            return pop.line("A parachute net can catch\na whole flock in one go!");
        case 6:
            pop.pictureChange("capture_4");
            return pop.line("Pick a net to get started.");
        case 7:
            // pictureIn again, not pictureChange, because only pictureIn takes the large flag: the
            // dialogue goes from small pictures to large ones here.
            pop.pictureIn("capture_5", true);
            return pop.line("Drag the net over the sheep you want to catch.");
        case 8:
            pop.pictureChange("capture_6");
            return pop.line("When the net is right above them, let go!");
        case 9:
            pop.pictureChange("capture_7");
            return pop.line("That's all there is to it. Give it a try!");
        case 10: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

// The shortest dialogue: one line, and the next accepted tap closes it. Even a single line needs a
// second phase, because the popup stays up until a step calls end.
void TutorialScenarios::capture2(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("You caught your very first sheep! Great job!");
        case 2: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

// Text only: no phase asks for a picture, so lines can be reordered without checking which picture
// they speak about. The closing phase must stay directly after the last line.
void TutorialScenarios::capture3(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("Your Roundup Level just went up!");
        case 2: return pop.line("The higher your level, the easier sheep are to catch.");
        case 3: return pop.line("High-ranking sheep will start roaming by, too.");
        case 4: return pop.line("If sheep keep escaping, try aiming a little lower.");
        case 5: return pop.line("Raise your level first, then go after the sheep you really want.");
        case 6: return pop.line("Tap the Finish button at the top left to end the roundup.");
        case 7: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

// Each picture serves two lines: mix_1 phases 2 and 3, mix_2 phases 4 and 5, mix_3 phases 6 and 7.
// Moving a line across a pictureChange puts it beside the wrong picture.
void TutorialScenarios::mix(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("Welcome to my home! Make yourself comfortable.");
        case 2:
            pop.pictureIn("mix_1", true);
            return pop.line("This machine ruffles two or more sheep together.");
        case 3: return pop.line("Put in the sheep you don't need and ruffle them up...");
        case 4:
            pop.pictureChange("mix_2");
            return pop.line("...and out comes a sheep of a higher rank!");
        case 5: return pop.line("Use the machine whenever your farm gets too full.");
        case 6:
            pop.pictureChange("mix_3");
            return pop.line("The Sheep button on the farm moves sheep into the machine.");
        case 7: return pop.line("Now, off you go! Happy ruffling!");
        case 8: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

// Phase 4 speaks over rainbow_stone_2, which phase 3 brought in; a line without a picture call
// goes with the last picture requested.
void TutorialScenarios::rainbowStone(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("Oh! You've found a rainbow stone!");
        case 2:
            pop.pictureIn("rainbow_stone_1");
            return pop.line("Rainbow stones are used to upgrade workshops.");
        case 3:
            pop.pictureChange("rainbow_stone_2");
            return pop.line("Upgrades boost your profits by a whole lot!");
        case 4: return pop.line("Keep on upgrading those workshops!");
        case 5: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

void TutorialScenarios::gacha(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        // The false is the default text size, spelled out only to reach the picture argument
        // behind it.
        case 1: return pop.openScenario("The Golden Capsule is now unlocked!", false, "gacha_1");
        case 2: return pop.line("From the Golden Capsule you can win brand-new landmarks.");
        case 3: return pop.line("I'll give you some tickets to start you off.");
        case 4: return pop.line("Go on, give it a spin!");
        case 5: return pop.giftStep(TutorialPop::Receipt::Tickets);
        case 6:
            // Adds 3 tickets, and only once the receipt's button has moved the dialogue on from
            // phase 5.
            pop.pro().addGachaTicket(TutorialPop::GIFT_TICKETS);
            return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

void TutorialScenarios::fever(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("Welcome to the shearing shed! Let's get shearing!");
        case 2: return pop.line("All the wool you shear here turns into profit.");
        case 3:
            pop.pictureIn("fever_1", true);
            return pop.line("When the timer starts, swipe the sheep to shear them.");
        case 4:
            pop.pictureChange("fever_3");
            return pop.line("How many points you get depends on a sheep's colouring...");
        case 5: return pop.line("...so aim for the sheep that are worth the most!");
        case 6:
            // The picture leaves for this aside, so phase 7 needs a fresh pictureIn, with the
            // large flag given again, instead of a pictureChange.
            pop.pictureOut();
            return pop.line("Oh, I almost forgot to tell you something!");
        case 7:
            pop.pictureIn("fever_4", true);
            return pop.line("Shearing sheep earns you wool points.");
        case 8: return pop.line("Fill up the gauge and you'll get a reward!");
        case 9: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

void TutorialScenarios::rainbowStoneAuto(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        // The {} is an empty label, meaning no picture; it is passed to reach the last argument,
        // which replaces the default alpaca.
        case 1: return pop.openScenario("Woof! Woof woof!", false, {}, TutorialPop::Speaker::Collie);
        // speakerJoins carries the text itself because the line has to wait 10 frames after the
        // alpaca enters, so no separate line call follows.
        case 2: return pop.speakerJoins(TutorialPop::Speaker::Alpaca, "Meet the farm's new sheep dog!");
        case 3:
            pop.pictureIn("rainbow_stone_auto_1");
            return pop.line("The collie fetches every rainbow stone in no time.");
        case 4: return pop.line("Whistle for the collie whenever stones pile up.");
        case 5: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

// Phases 2 and 3 match phases 5 and 6 of expansion1 call for call, pictures and texts alike. Keep
// the two in step, since expansion1 skips its own pair for players who have finished this one.
void TutorialScenarios::exchange(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("I have some news for you!");
        case 2:
            pop.pictureIn("expansion1_2");
            return pop.line(EXCHANGE_UNLOCKED_LINE);
        case 3:
            pop.pictureChange("expansion1_3");
            return pop.line(EXCHANGE_BUTTON_LINE);
        case 4: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

void TutorialScenarios::expansion1(TutorialPop& pop, uint32_t phase) {
    switch (phase) {
        case 1: return pop.openScenario("I have some great news for you!");
        case 2: return pop.line("From now on, you'll be able to...");
        case 3:
            pop.pictureIn("expansion1_1");
            return pop.line("...upgrade the landmarks you won from the Golden Capsule!");
        // The counter is set to 7, not 8, because the next accepted tap moves on from it: 4 is
        // followed by 8 for such a player, and by 5 otherwise. Pages inserted before the Roundup
        // Range page shift this number too.
        case 4: {
            pop.overlayOut();
            pop.pictureOut();
            pop.largeLine("And there's more!");
            // A player who has seen the exchange tutorial skips its pages and the second large line.
            if (pop.pro().progress().isFinished(Tutorial::Exchange)) pop.phase = 7;
            return;
        }
        case 5:
            pop.pictureIn("expansion1_2");
            return pop.line(EXCHANGE_UNLOCKED_LINE);
        case 6:
            pop.pictureChange("expansion1_3");
            return pop.line(EXCHANGE_BUTTON_LINE);
        case 7:
            pop.overlayOut();
            pop.pictureOut();
            return pop.largeLine("And there's even more!");
        case 8:
            // Both routes arrive without a picture, since phases 4 and 7 each call pictureOut, so
            // pictureIn fits either way.
            pop.pictureIn("expansion1_4");
            return pop.line("I've found a brand-new Roundup Range!");
        case 9: return pop.line("New sheep are waiting for you there.");
        case 10: return pop.line("Take it easy, and enjoy the farm!");
        case 11: return pop.end();
        default: return unknownPhase(pop, phase);
    }
}

}  // namespace tovinka::scenes::Common
