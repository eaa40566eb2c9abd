#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lib/FadeProvider.h"
#include "lib/PopUp/BasePopUp.h"
#include "lib/TextDisplayAdapter.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::Common {

class TutorialScenarios;

// The scripted tutorial dialogue: plays the scenario it is given phase by phase, one phase per accepted
// tap on the speech bubble (or the receipt's button), grants the scenario's gift and closes itself.
// A phase's step runs in the frame after the tap; taps during a guard are dropped, never queued.
// The owner builds one popup per scenario, calls initialize, shows it, calls playLoop every frame and
// marks the scenario done once the popup has disappeared.
class TutorialPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t OP = 1;
    static constexpr uint32_t CAPTURE_1 = 2;
    static constexpr uint32_t CAPTURE_2 = 3;
    static constexpr uint32_t CAPTURE_3 = 4;
    static constexpr uint32_t MIX = 5;
    static constexpr uint32_t RAINBOW_STONE = 6;
    static constexpr uint32_t GACHA = 7;
    static constexpr uint32_t FEVER = 8;
    static constexpr uint32_t RAINBOW_STONE_AUTO = 9;
    static constexpr uint32_t EXCHANGE = 10;
    static constexpr uint32_t EXPANSION_1 = 11;

    // The colour of every line (dark grey).
    static constexpr uint32_t TEXT_COLOR = 0x333333;
    // Frames of every fade-out, and of the guard after a tap that completed a line.
    static constexpr uint32_t FADE_FRAMES = 10;
    static constexpr uint32_t COMPLETE_GUARD_FRAMES = 10;
    // The capsule tickets of the ticket receipt.
    static constexpr uint32_t GIFT_TICKETS = 3;

    explicit TutorialPop(const common::Services& services);

    // Takes the scenario and hides everything; call once, before showing.
    void initialize(uint32_t scenarioNo);
    // The base step, then the scenario starts with its phase 1.
    void didAppear() override;
    // The base step, the delays, the fades, the normal and the large typewriter, then the step check.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    // Drops the tap handlers and everything that runs per frame; nothing of the scenario runs afterwards.
    void dispose() override;

    // The phase whose step has run last (0 before the scenario starts).
    uint32_t shownPhase() const { return currentPhase; }
    // Taps are dropped now.
    bool isTapGuarded() const { return isTapGuard; }

    // The scenario being shown; the owner reads it once the popup has disappeared.
    uint32_t scenarioNo = 0;

private:
    friend class TutorialScenarios;

    enum class Speaker { Alpaca, Collie };
    enum class Receipt { Money, Tickets };

    void tapTextPop();
    void tapReceiveButton();
    // Whether a tap may act now; logs why not.
    bool acceptsTap(const char* what);
    // The tap cue shows, and the next phase's step runs on the next frame.
    void nextPhase();
    void runStepCheck();

    // Building blocks of the steps.
    void characterIn(Speaker who);
    void bubbleIn();
    void line(const std::string& text, bool large = false);
    void largeLine(const std::string& text) { line(text, true); }
    void pictureIn(const std::string& label, bool large = false);
    void pictureOut();
    void pictureChange(const std::string& label);
    void overlayOut();
    // Phase 1: the speaker, 10 frames later the bubble, 15 frames later the first line (with a picture
    // between them when given: the picture 15 frames after the bubble, the line 10 after the picture).
    void openScenario(const std::string& firstLine, bool large = false, const std::string& picture = {},
                      Speaker who = Speaker::Alpaca);
    // Another speaker comes in beside the one on screen; its line starts 10 frames later.
    void speakerJoins(Speaker who, const std::string& text);
    // Everything on screen fades out; the receipt comes 10 frames later, its badge 20 frames after that
    // and its button, live, 10 frames after the badge.
    void giftStep(Receipt receipt);
    void showReceipt(Receipt receipt);
    // Closes the popup; nothing of the scenario runs afterwards.
    void end();

    void guard() { isTapGuard = true; }
    void unguard() { isTapGuard = false; }
    // A 10-frame fade-out that rests on "hidden", invisible, at full opacity; then, when given, `after`.
    void fadeOutToHidden(const std::shared_ptr<platform::MovieClip>& clip, std::function<void()> after = nullptr);
    // Goes to a frame label the clip has, or logs the missing label and leaves the clip as it is.
    void gotoLabel(platform::MovieClip* clip, const std::string& label, bool play);
    std::shared_ptr<platform::MovieClip> speaker(Speaker who) const;
    void stopSE(const char* name) const;
    // The player state the scenario's gifts go to.
    Pro& pro() const { return services->pro; }

    uint32_t phase = 0;
    uint32_t currentPhase = 0;
    bool isTapGuard = false;
    bool finished = false;
    bool disposed = false;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> veradi;
    std::shared_ptr<platform::MovieClip> dog;
    std::shared_ptr<platform::MovieClip> textPop;
    std::shared_ptr<platform::MovieClip> tapButton;
    std::shared_ptr<platform::MovieClip> imageFrame;
    std::shared_ptr<platform::MovieClip> nextImage;
    std::shared_ptr<platform::MovieClip> receivePop;
    std::shared_ptr<platform::MovieClip> receiveButton;

    lib::delay::DelayProvider delays;
    lib::FadeProvider fades;
    std::unique_ptr<lib::TextDisplayAdapter> textAdapter;
    std::unique_ptr<lib::TextDisplayAdapter> textAdapterForLarge;
};

}  // namespace tovinka::scenes::Common
