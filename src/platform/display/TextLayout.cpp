/*
 * Picks the engine behind each new layout: the installed factory, or PlainTextLayout without one.
 * Layouts made earlier keep their engine.
 */
#include "platform/display/TextLayout.h"

#include "platform/display/PlainTextLayout.h"

namespace tovinka::platform {
namespace {

TextLayout::Factory installedFactory = nullptr;

}  // namespace

void TextLayout::setFactory(Factory factory) {
    installedFactory = factory;
}

std::unique_ptr<TextLayout> TextLayout::create() {
    if (installedFactory) return installedFactory();
    return std::make_unique<PlainTextLayout>();
}

}  // namespace tovinka::platform
