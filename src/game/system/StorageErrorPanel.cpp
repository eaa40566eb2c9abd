/*
 * Covers the display with a message and an optional button, built from display nodes that are
 * created once and reused by later calls. show() stores the texts and action, fills the fields,
 * lays them out and attaches the cover to the host's root. From then on a frame listener keeps the
 * cover topmost until hide() detaches it. The host is held as a plain pointer, so it must outlive
 * its use here or be replaced through setHost().
 */
#include "system/StorageErrorPanel.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "system/IFStoragePanelHost.h"

namespace tovinka::system {

using platform::Event;
using platform::MouseEvent;
using platform::Sprite;
using platform::TextField;

namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 1120;
constexpr std::uint32_t kCoverColor = 0xFAFAD2;
constexpr std::uint32_t kButtonColor = 0x66CCFF;
constexpr double kFontSize = 24;
constexpr double kMargin = 50;
constexpr double kTextWidth = 540;
constexpr double kButtonX = 100;
constexpr double kPadding = 20;

// A sans-serif face with Japanese glyphs.
platform::TextFormat panelFormat() {
    platform::TextFormat format;
    format.font = "IPAGothic, Noto Sans CJK JP, DejaVu Sans";
    format.size = kFontSize;
    return format;
}

}  // namespace

StorageErrorPanel::StorageErrorPanel() = default;

// The display nodes are made when a panel first shows, so a run without storage errors never lays out
// text for it.
void StorageErrorPanel::build() {
    cover_ = std::make_shared<Sprite>();
    text_ = std::make_shared<TextField>();
    button_ = std::make_shared<Sprite>();
    label_ = std::make_shared<TextField>();
    cover_->setName("storageErrorPanel");
    text_->setDefaultTextFormat(panelFormat());
    text_->setMultiline(true);
    text_->setWordWrap(true);
    text_->setSelectable(false);
    text_->setX(kMargin);
    text_->setY(kMargin);
    text_->setWidth(kTextWidth);
    label_->setDefaultTextFormat(panelFormat());
    label_->setAutoSize(platform::TextFieldAutoSize::Left);
    label_->setSelectable(false);
    label_->setX(kPadding / 2);
    label_->setY(kPadding / 2);
    button_->setName("storageErrorButton");
    button_->setButtonMode(true);
    // With mouse children off, a click on the label is dispatched to the button itself.
    button_->setMouseChildren(false);
    button_->addChild(label_);
    cover_->addChild(text_);
    cover_->addChild(button_);
    button_->addEventListener(MouseEvent::CLICK, [this](Event&) { onButtonTap(); });
    // hide() leaves this listener registered, so shown_ is what stops it from putting a hidden
    // cover back on the root.
    cover_->addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (shown_ && host_ && !host_->isSuspended()) bringToFront();
    });
}

StorageErrorPanel::~StorageErrorPanel() {
    // The getters hand out shared nodes that may outlive the panel. Both listeners capture this,
    // so they must be removed here, or a later event would call into a destroyed object.
    if (!cover_) return;
    cover_->removeAllEventListeners();
    button_->removeAllEventListeners();
    if (auto* parent = cover_->parent()) parent->removeChild(cover_.get());
}

void StorageErrorPanel::setHost(IFStoragePanelHost* host) {
    // The cover leaves the old root before host_ changes, so the old host must still be alive
    // during this call.
    if (host_ && cover_ && cover_->parent() == &host_->panelRoot())
        host_->panelRoot().removeChild(cover_.get());
    host_ = host;
    if (shown_ && host_) bringToFront();
}

void StorageErrorPanel::show(const std::string& message, const std::string& buttonLabel,
                             std::function<void()> action) {
    message_ = message;
    buttonLabel_ = buttonLabel;
    // Without a label no action is kept, even if one was passed, so onButtonTap() has nothing to
    // run.
    action_ = buttonLabel.empty() ? std::function<void()>() : std::move(action);
    if (!cover_) build();
    shown_ = true;
    text_->setHtmlText(message);
    label_->setHtmlText(buttonLabel);
    button_->setVisible(!buttonLabel.empty());
    // Layout comes after the texts are set because it measures them.
    if (host_) {
        layout(host_->displayWidth(), host_->displayHeight());
        bringToFront();
    } else {
        layout(kStageWidth, kStageHeight);
    }
}

void StorageErrorPanel::hide() {
    shown_ = false;
    // The nodes and the message stay, so message() still returns the last text after hiding.
    action_ = nullptr;
    if (cover_ && cover_->parent()) cover_->parent()->removeChild(cover_.get());
}

void StorageErrorPanel::layout(int displayWidth, int displayHeight) {
    // Centres the cover on the 640 x 1120 stage: a display 800 wide gives x = (640 - 800) / 2 =
    // -80, so 80 units reach past each side. Dividing by 2.0 keeps the half of an odd difference.
    cover_->setX((kStageWidth - displayWidth) / 2.0);
    cover_->setY((kStageHeight - displayHeight) / 2.0);
    auto& graphics = cover_->graphics();
    graphics.clear();
    graphics.beginFill(kCoverColor);
    graphics.drawRect(0, 0, displayWidth, displayHeight);
    graphics.endFill();

    text_->setHeight(text_->textHeight() + kPadding);
    button_->setX(kButtonX);
    // The button sits directly below the text box, so the text height has to be set first.
    button_->setY(text_->y() + text_->boxHeight());
    auto& buttonGraphics = button_->graphics();
    buttonGraphics.clear();
    buttonGraphics.beginFill(kButtonColor);
    // The label is offset by 10 inside the button, and 20 is added to its box, which leaves a
    // margin of 10 on each side.
    buttonGraphics.drawRect(0, 0, label_->boxWidth() + kPadding, label_->boxHeight() + kPadding);
    buttonGraphics.endFill();
}

void StorageErrorPanel::bringToFront() {
    auto& root = host_->panelRoot();
    // The index is taken before any addChild() and is used just when the cover is already a child,
    // where the last valid index is the count minus one.
    const int top = root.numChildren() - 1;
    if (cover_->parent() != &root) {
        root.addChild(cover_);
    } else if (root.getChildIndex(cover_.get()) != top) {
        root.setChildIndex(cover_.get(), top);
    }
}

void StorageErrorPanel::onButtonTap() {
    if (!shown_ || !action_) return;
    // The action may replace this panel's action (a new panel), so run a copy.
    const auto action = action_;
    action();
}

}  // namespace tovinka::system
