/*
 * Couples a bar's thumb and a masked text through one number, position_, from 0 to 1. Pointer
 * events on the bar and the drag area go to follow, which turns the pointer's height into a
 * position; scrollTo clamps it and place moves both text and thumb from it. The listeners capture
 * this object, so the destructor has to remove them.
 */
#include "lib/TextScrollBar.h"

#include <algorithm>

#include "platform/display/MouseEvent.h"

namespace tovinka::lib {

namespace {

double stageYOf(const platform::Event& event) {
    const auto* pointer = dynamic_cast<const platform::PointerEvent*>(&event);
    return pointer ? pointer->stageY() : 0;
}

}  // namespace

TextScrollBar::TextScrollBar(std::shared_ptr<platform::MovieClip> bar, std::shared_ptr<platform::TextField> text,
                             std::shared_ptr<platform::DisplayObject> windowMask,
                             std::shared_ptr<platform::DisplayObjectContainer> dragArea)
    : bar_(std::move(bar)), text_(std::move(text)), mask_(std::move(windowMask)), dragArea_(dragArea) {
    if (text_) {
        textTop_ = text_->y();
        // The field grows to its whole text; the window shows a part of it.
        text_->setAutoSize(platform::TextFieldAutoSize::Left);
        if (mask_) text_->setMask(mask_);
    }
    if (!bar_) return;
    thumb_ = bar_->getChildByName("thumb");
    auto track = bar_->getChildByName("track");
    trackHeight_ = track ? track->height() : bar_->height();
    using platform::MouseEvent;
    barListeners_.push_back(bar_->addEventListener(MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
        dragging_ = true;
        follow(stageYOf(e));
    }));
    if (dragArea) {
        areaListeners_.push_back(dragArea->addEventListener(MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
            if (dragging_) follow(stageYOf(e));
        }));
        areaListeners_.push_back(
            dragArea->addEventListener(MouseEvent::MOUSE_UP, [this](platform::Event&) { dragging_ = false; }));
        areaListeners_.push_back(
            dragArea->addEventListener(MouseEvent::ROLL_OUT, [this](platform::Event&) { dragging_ = false; }));
    }
    place();
}

TextScrollBar::~TextScrollBar() {
    if (bar_) {
        for (auto id : barListeners_) bar_->removeEventListener(id);
    }
    // The area is held weakly, so the scroll bar does not keep it alive; if it is already gone,
    // there is nothing to detach from.
    if (auto area = dragArea_.lock()) {
        for (auto id : areaListeners_) area->removeEventListener(id);
    }
}

double TextScrollBar::scrollRange() const {
    if (!text_ || !mask_) return 0;
    // Measured anew on each call, so a text that changed height takes effect at the next scrollTo.
    return std::max(0.0, text_->height() - mask_->height());
}

void TextScrollBar::scrollTo(double position) {
    position_ = scrollRange() > 0 ? std::clamp(position, 0.0, 1.0) : 0;
    place();
}

void TextScrollBar::follow(double stageY) {
    if (!thumb_ || !bar_) return;
    const double free = trackHeight_ - thumb_->height();
    if (free <= 0) return;
    // With a track of 200 and a thumb of 40, free is 160; a pointer at 100 in the bar gives (100 -
    // 20) / 160 = 0.5, and place then puts the thumb at 80, its middle at 100.
    const double localY = bar_->globalToLocal({0, stageY}).y;
    scrollTo((localY - thumb_->height() / 2) / free);
}

void TextScrollBar::place() {
    if (text_) text_->setY(textTop_ - position_ * scrollRange());
    if (thumb_) thumb_->setY(position_ * std::max(0.0, trackHeight_ - thumb_->height()));
}

}  // namespace tovinka::lib
