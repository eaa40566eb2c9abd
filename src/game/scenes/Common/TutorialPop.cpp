/*
 * Plays a tutorial dialogue as numbered phases, with speakers, a speech bubble, pictures and at
 * times a gift receipt. Taps only raise phase; playLoop notices that it differs from currentPhase
 * and has TutorialScenarios::step act out the new one through the methods here, such as
 * openScenario, line and giftStep. Their waits and fades advance with playLoop too, and a tap
 * guard held across them stops the player from moving on early. initialize resets a scenario,
 * didAppear starts it at phase 1, and end closes the popup.
 */
#include "scenes/Common/TutorialPop.h"

#include <algorithm>
#include <utility>

#include "Pro.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/TutorialScenarios.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common {

using platform::Log;
using platform::MovieClip;

namespace {

constexpr uint32_t BUBBLE_DELAY_FRAMES = 10;
constexpr uint32_t FIRST_LINE_DELAY_FRAMES = 15;
constexpr uint32_t PICTURE_DELAY_FRAMES = 15;
constexpr uint32_t LINE_AFTER_PICTURE_FRAMES = 10;
constexpr uint32_t JOIN_LINE_DELAY_FRAMES = 10;
constexpr uint32_t PICTURE_CHANGE_FRAMES = 10;
constexpr uint32_t RECEIPT_DELAY_FRAMES = 10;
constexpr uint32_t RECEIPT_FADE_FRAMES = 10;
constexpr uint32_t BADGE_DELAY_FRAMES = 20;
constexpr uint32_t RECEIVE_BUTTON_DELAY_FRAMES = 10;
constexpr double CAPTION_LETTER_SPACING = -2;
constexpr double MONEY_LETTER_SPACING = 1;
constexpr int MONEY_DECIMAL_SIZE = -3;

// Accepts a null holder, so lookups can be nested without a check between them. A failed lookup is
// logged and returns null, which callers or gotoLabel then test for.
template <class T>
std::shared_ptr<T> childOf(const platform::DisplayObjectContainer* holder, const char* name) {
    auto found = holder ? holder->getChildAs<T>(name) : nullptr;
    if (!found) Log::write(std::string("TutorialPop: no \"") + name + "\" in the art");
    return found;
}

// The characters' own frame scripts: the alpaca's inner animation rests while it is hidden, and both
// start theirs from its first frame once the entrance has ended.
void wireCharacter(MovieClip* clip, bool innerRestsWhileHidden) {
    if (!clip) return;
    // Looks the inner clip up whenever a script runs rather than once here, so the script acts on
    // the child present at that moment.
    auto inner = [clip] { return clip->getChildAs<MovieClip>("ar"); };
    if (innerRestsWhileHidden) {
        clip->addFrameScript(2, [inner] {
            if (auto ar = inner()) ar->stop();
        });
        // The art went to its resting frame as it was built, before this script existed.
        if (clip->currentFrame() == 2) {
            if (auto ar = inner()) ar->stop();
        }
    }
    clip->addFrameScript(13, [inner] {
        if (auto ar = inner()) ar->gotoAndPlay(1);
    });
}

}  // namespace

TutorialPop::TutorialPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "TutorialPop");
    gotoAndStop(1);
    setX(320);
    setY(560);
    background = childOf<MovieClip>(this, "background");
    veradi = childOf<MovieClip>(this, "veradi");
    dog = childOf<MovieClip>(this, "dog");
    textPop = childOf<MovieClip>(this, "textPop");
    imageFrame = childOf<MovieClip>(this, "imageFrame");
    nextImage = childOf<MovieClip>(this, "nextImage");
    receivePop = childOf<MovieClip>(this, "receivePop");
    tapButton = childOf<MovieClip>(textPop.get(), "tapButton");
    receiveButton = childOf<MovieClip>(receivePop.get(), "receiveButton");
    wireCharacter(veradi.get(), true);
    wireCharacter(dog.get(), false);
    textAdapter = std::make_unique<lib::TextDisplayAdapter>(childOf<platform::TextField>(textPop.get(), "messageText"));
    textAdapterForLarge =
        std::make_unique<lib::TextDisplayAdapter>(childOf<platform::TextField>(textPop.get(), "largeText"));

    registerButtons({textPop, receiveButton});
    if (textPop)
        services.clickManager.addEventListener(textPop, [this](platform::MouseEvent&) { tapTextPop(); });
    if (receiveButton) {
        services.clickManager.addEventListener(receiveButton,
                                               [this](platform::MouseEvent&) { tapReceiveButton(); });
    }
}

void TutorialPop::initialize(uint32_t no) {
    Log::write(logName() + ".initialize(" + std::to_string(no) + ")");
    scenarioNo = no;
    // Equal phase numbers mean no step is waiting, so nothing plays until didAppear raises phase
    // to 1.
    phase = 0;
    currentPhase = 0;
    finished = false;
    // At once rather than by fades: a fade still running when the speaker enters would hide it again.
    for (const auto& clip : {veradi, dog, textPop, imageFrame, nextImage}) {
        if (!clip) continue;
        gotoLabel(clip.get(), "hidden", false);
        clip->setVisible(false);
    }
    if (tapButton) gotoLabel(tapButton.get(), "hidden", false);
    if (receivePop) receivePop->setVisible(false);
    textAdapter->clearText();
    textAdapterForLarge->clearText();
    disableTapObject(receiveButton.get());
}

void TutorialPop::didAppear() {
    BasePopUp::didAppear();
    phase = 1;
}

// Steps are checked last, so a delay or fade begun by a step first advances on the next frame,
// while a phase raised by a delay's callback is acted on in the same frame.
void TutorialPop::playLoop() {
    if (disposed) return;
    BasePopUp::playLoop();
    delays.playLoop();
    fades.playLoop();
    textAdapter->playLoop();
    textAdapterForLarge->playLoop();
    runStepCheck();
}

// Runs a step once for each change of phase. currentPhase is read back from phase after the step,
// so a step that raised phase directly would have the new phase marked as done without running; it
// has to advance later, as showReceipt does from a delay.
void TutorialPop::runStepCheck() {
    if (phase == currentPhase) return;
    TutorialScenarios::step(*this, phase);
    currentPhase = phase;
}

// Decides for both tap targets. Taps after the end or before a pending step are logged, while
// those during a guarded effect are dropped silently.
bool TutorialPop::acceptsTap(const char* what) {
    if (disposed) return false;
    if (finished || shouldClose()) {
        Log::write(logName() + ": a tap on " + what + " after the dialogue ended; skipped");
        return false;
    }
    if (isTapGuard) return false;
    // A second tap before the next frame would skip the pending phase's step.
    if (phase != currentPhase) {
        Log::write(logName() + ": a tap on " + what + " before phase " + std::to_string(phase) + " ran; dropped");
        return false;
    }
    return true;
}

// The first tap on a line still being written only completes it, and a short guard follows so that
// a quick double tap does not also skip the finished line. A tap once the text is complete moves
// to the next phase.
void TutorialPop::tapTextPop() {
    if (!acceptsTap("the bubble")) return;
    if (textAdapter->isDisplaying() || textAdapterForLarge->isDisplaying()) {
        textAdapter->displayAllText();
        textAdapterForLarge->displayAllText();
        stopSE("TEXT_SE");
        guard();
        delays.newDelay(COMPLETE_GUARD_FRAMES, [this] { unguard(); });
        return;
    }
    playSE("BUTTON");
    nextPhase();
}

void TutorialPop::tapReceiveButton() {
    if (!acceptsTap("the receipt's button")) return;
    playSE("BUTTON");
    nextPhase();
}

// Only raises the number; the step itself runs from runStepCheck in playLoop.
void TutorialPop::nextPhase() {
    if (tapButton && tapButton->currentLabel() != "show") gotoLabel(tapButton.get(), "show", true);
    ++phase;
}

std::shared_ptr<MovieClip> TutorialPop::speaker(Speaker who) const {
    return who == Speaker::Collie ? dog : veradi;
}

void TutorialPop::characterIn(Speaker who) {
    auto clip = speaker(who);
    if (!clip) return;
    clip->setVisible(true);
    gotoLabel(clip.get(), "show", true);
}

void TutorialPop::bubbleIn() {
    if (!textPop) return;
    textPop->setVisible(true);
    gotoLabel(textPop.get(), "show", true);
}

// Hides the tap mark until the whole text is out, when the callback shows it again. The adapter
// not in use is cleared, so the normal and the large text never stand in the bubble together.
void TutorialPop::line(const std::string& text, bool large) {
    if (tapButton) gotoLabel(tapButton.get(), "hidden", false);
    lib::TextDisplayAdapter& target = large ? *textAdapterForLarge : *textAdapter;
    lib::TextDisplayAdapter& other = large ? *textAdapter : *textAdapterForLarge;
    other.clearText();
    target.setText(text, TEXT_COLOR, [this] {
        if (tapButton) gotoLabel(tapButton.get(), "show", true);
    });
    playSE("TEXT_SE");
}

// Chooses the size on the inner mc clip and the picture on the image clip inside it, both before
// the frame starts its entrance, so the old picture is not seen coming in.
void TutorialPop::pictureIn(const std::string& label, bool large) {
    if (!imageFrame) return;
    imageFrame->setVisible(true);
    auto mc = childOf<MovieClip>(imageFrame.get(), "mc");
    gotoLabel(mc.get(), large ? "large" : "default", false);
    gotoLabel(childOf<MovieClip>(mc.get(), "image").get(), label, false);
    gotoLabel(imageFrame.get(), "show", true);
}

void TutorialPop::pictureOut() {
    fadeOutToHidden(imageFrame);
}

// Plays the new picture in on the overlay, then after 10 frames puts the same picture in the frame
// below and hides the overlay. Taps stay guarded until that swap is done.
void TutorialPop::pictureChange(const std::string& label) {
    guard();
    if (nextImage) {
        nextImage->setVisible(true);
        gotoLabel(childOf<MovieClip>(nextImage.get(), "mc").get(), label, false);
        gotoLabel(nextImage.get(), "show", true);
    }
    // The label is captured by value, because the caller's string may be gone by the time the
    // delay fires.
    delays.newDelay(PICTURE_CHANGE_FRAMES, [this, label] {
        auto mc = imageFrame ? childOf<MovieClip>(imageFrame.get(), "mc") : nullptr;
        gotoLabel(childOf<MovieClip>(mc.get(), "image").get(), label, false);
        if (nextImage) gotoLabel(nextImage.get(), "hidden", false);
        unguard();
    });
}

void TutorialPop::overlayOut() {
    fadeOutToHidden(nextImage);
}

// Brings in the speaker, the bubble, a picture if one is named, and then the first line, with taps
// guarded until that line starts.
void TutorialPop::openScenario(const std::string& firstLine, bool large, const std::string& picture, Speaker who) {
    guard();
    characterIn(who);
    auto last = std::make_shared<lib::delay::Delay>(BUBBLE_DELAY_FRAMES, [this] { bubbleIn(); });
    // The waits add up along the chain: without a picture the line starts after 10 + 15 = 25
    // frames, with one after 10 + 15 + 10 = 35.
    uint32_t lineDelay = FIRST_LINE_DELAY_FRAMES;
    if (!picture.empty()) {
        last = last->chain(PICTURE_DELAY_FRAMES, [this, picture] { pictureIn(picture); });
        lineDelay = LINE_AFTER_PICTURE_FRAMES;
    }
    delays.add(last->chain(lineDelay, [this, firstLine, large, who] {
        line(firstLine, large);
        if (who == Speaker::Collie) playSE("DOG_BLEAT");
        unguard();
    }));
}

// Does not bring the bubble in, so it must already be on screen from openScenario or bubbleIn.
void TutorialPop::speakerJoins(Speaker who, const std::string& text) {
    guard();
    characterIn(who);
    delays.newDelay(JOIN_LINE_DELAY_FRAMES, [this, text] {
        line(text);
        unguard();
    });
}

// Clears the scene and then shows the receipt, its badge and its button, with waits of 10, 20 and
// 10 frames. The guard lasts until the button is enabled, about 40 frames in, so the gift cannot
// be passed before it is seen.
void TutorialPop::giftStep(Receipt receipt) {
    guard();
    for (const auto& clip : {veradi, dog, imageFrame, nextImage}) fadeOutToHidden(clip);
    // The text is cleared only once the bubble has faded, so the bubble does not go empty while
    // still visible.
    fadeOutToHidden(textPop, [this] {
        textAdapter->clearText();
        textAdapterForLarge->clearText();
    });
    // One chain from here, so that each wait counts from the step after the one before it.
    auto receiptIn = std::make_shared<lib::delay::Delay>(RECEIPT_DELAY_FRAMES, [this, receipt] { showReceipt(receipt); });
    auto badge = receiptIn->chain(BADGE_DELAY_FRAMES, [this] {
        if (!receivePop) return;
        gotoLabel(childOf<MovieClip>(receivePop.get(), "getIcon").get(), "show", true);
        playSE("GET");
    });
    delays.add(badge->chain(RECEIVE_BUTTON_DELAY_FRAMES, [this] {
        if (!receiveButton) return;
        gotoLabel(receiveButton.get(), "show", true);
        enableTapObject(receiveButton.get());
        unguard();
    }));
}

void TutorialPop::showReceipt(Receipt receipt) {
    // Without its art the gift cannot be confirmed by a tap, so the dialogue moves on by itself.
    // The button is looked up inside receivePop, so it is null in either case and the last link of
    // giftStep's chain then does nothing.
    if (!receivePop || !receiveButton) {
        Log::write(logName() + ": no receipt in the art; the gift follows without it");
        unguard();
        nextPhase();
        return;
    }
    disableTapObject(receiveButton.get());
    const bool money = receipt == Receipt::Money;
    const char* face = money ? "money" : "other";
    gotoLabel(childOf<MovieClip>(receivePop.get(), "itemImage").get(), face, false);
    auto rewardItem = childOf<MovieClip>(receivePop.get(), "rewardItem");
    // The face is set before mc is looked up, since a change of frame in timeline art can replace
    // the children.
    gotoLabel(rewardItem.get(), face, false);
    auto mc = childOf<MovieClip>(rewardItem.get(), "mc");

    if (auto caption = childOf<platform::TextField>(receivePop.get(), "messageText")) {
        platform::TextFormat format = caption->defaultTextFormat();
        format.letterSpacing = CAPTION_LETTER_SPACING;
        caption->setDefaultTextFormat(format);
        caption->setText(money ? "Here's some funds to start you off!" : "Present from Ru duz Izezav");
    }
    auto amount = childOf<platform::TextField>(mc.get(), "numText");
    if (money) {
        RewardText::setMoney(amount.get(), pro().initialMoney(), MONEY_LETTER_SPACING, MONEY_DECIMAL_SIZE);
    } else {
        gotoLabel(childOf<MovieClip>(mc.get(), "icon").get(), "gacha_ticket", false);
        if (amount) {
            // With wrapping off and centred auto-size the amount stays on one line and grows
            // evenly to both sides.
            amount->setWordWrap(false);
            amount->setAutoSize(platform::TextFieldAutoSize::Center);
            amount->setText("\u00d7 " + std::to_string(GIFT_TICKETS));
        }
    }

    fades.fadeIn(receivePop, RECEIPT_FADE_FRAMES);
}

void TutorialPop::end() {
    Log::write(logName() + ": scenario " + std::to_string(scenarioNo) + " ends at phase " + std::to_string(phase));
    // Set before close, so acceptsTap refuses further taps from this moment on.
    finished = true;
    close();
}

// Runs after once the clip is hidden: straight away for an invisible clip, or when the fade ends
// for a visible one. A null clip returns at once and after is not called.
void TutorialPop::fadeOutToHidden(const std::shared_ptr<MovieClip>& clip, std::function<void()> after) {
    if (!clip) return;
    // A clip off screen rests where it is: a fade would bring it back for its ten frames.
    if (!clip->visible()) {
        gotoLabel(clip.get(), "hidden", false);
        if (after) after();
        return;
    }
    fades.fadeOut(clip, FADE_FRAMES, [this, raw = clip.get(), after = std::move(after)] {
        gotoLabel(raw, "hidden", false);
        if (after) after();
    });
}

void TutorialPop::gotoLabel(MovieClip* clip, const std::string& label, bool play) {
    if (!clip) return;
    const auto& labels = clip->labels();
    // An unknown label is logged and leaves the clip on its present frame, so a name missing from
    // the art costs one effect and not the whole dialogue.
    if (std::none_of(labels.begin(), labels.end(), [&](const platform::FrameLabel& l) { return l.name == label; })) {
        Log::write(logName() + ": no frame \"" + label + "\" in " + clip->name() + "; left as it is");
        return;
    }
    if (play) {
        clip->gotoAndPlay(label);
    } else {
        clip->gotoAndStop(label);
    }
}

void TutorialPop::stopSE(const char* name) const {
    services->sound.stopSE(name);
}

void TutorialPop::dispose() {
    if (disposed) return;
    Log::write(logName() + ".dispose() at phase " + std::to_string(currentPhase));
    // Set first, so that a second dispose, a late frame or a late tap returns at once. The delays
    // and fades go before the text adapters because their callbacks use those adapters.
    disposed = true;
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    fades.dispose();
    textAdapter->dispose();
    textAdapterForLarge->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
