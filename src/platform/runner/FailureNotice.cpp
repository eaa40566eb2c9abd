/*
 * Builds a stage-sized panel with a centred message and adds it to the stage, which owns it along
 * with the caller through the returned pointer. The text is complete before the panel is attached.
 */
#include "platform/runner/FailureNotice.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

constexpr double kMargin = 48;

}  // namespace

std::string FailureNotice::message(const std::string& reason) {
    // The reason becomes the middle paragraph and gets its full stop here, so it should be passed
    // without one.
    return "The game cannot start.\n\n" + reason +
           ".\n\nReinstalling the game may help. Close the window to quit.";
}

std::shared_ptr<Sprite> FailureNotice::show(Stage& stage, const std::string& reason) {
    auto notice = std::make_shared<Sprite>();
    notice->setName("failureNotice");
    Rect area = stage.extent();
    notice->graphics().beginFill(0x20252b);
    notice->graphics().drawRect(area.x, area.y, area.width, area.height);
    notice->graphics().endFill();
    // The panel takes every tap itself, so nothing behind it reacts.
    notice->setMouseChildren(false);

    auto text = std::make_shared<TextField>();
    TextFormat format;
    format.size = 28;
    format.color = 0xffffff;
    format.align = TextAlign::Center;
    text->setDefaultTextFormat(format);
    text->setMultiline(true);
    text->setWordWrap(true);
    // One margin is taken off each side, matching the x position below. The text follows the
    // design size, whereas the panel behind it follows the stage's extent.
    text->setWidth(Stage::DESIGN_WIDTH - 2 * kMargin);
    text->setHeight(Stage::DESIGN_HEIGHT / 2.0);
    text->setX(kMargin);
    text->setY(Stage::DESIGN_HEIGHT / 3.0);
    text->setText(message(reason));
    notice->addChild(text);
    stage.addChild(notice);
    return notice;
}

}  // namespace tovinka::platform
