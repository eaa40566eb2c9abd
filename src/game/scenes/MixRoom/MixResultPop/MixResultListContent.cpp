/*
 * Draws one line of the mix result list. The constructor looks up the parts of the built clip, and
 * then either setParam() fills them from the sheep kinds or setEmpty() hides them. Both go through
 * showParts() and set the stripe on their own.
 */
#include "scenes/MixRoom/MixResultPop/MixResultListContent.h"

#include <string>

#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"

namespace tovinka::scenes::MixRoom::MixResultPop {

MixResultListContent::MixResultListContent(const data::Master::SheepMaster& sheepKinds)
    : sheepKinds(sheepKinds) {
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_MixResultPop_ListContent");
    background = getChildAs<platform::MovieClip>("background");
    rankIcon = getChildAs<platform::MovieClip>("rankIcon");
    sheepIcon = getChildAs<platform::MovieClip>("sheepIcon");
    fixedTexts = getChildAs<platform::MovieClip>("fixedTexts");
}

// The field is looked up on each call and is null when the clip has none, so callers check it. The
// raw pointer does not own the field.
platform::TextField* MixResultListContent::name() const {
    return getChildAs<platform::TextField>("nameText").get();
}

platform::TextField* MixResultListContent::count() const {
    return getChildAs<platform::TextField>("countText").get();
}

void MixResultListContent::showParts(bool show) {
    // The stripe is left out of this list, so a blank row can still show it. Missing parts are
    // null and are skipped.
    for (platform::DisplayObject* part : std::initializer_list<platform::DisplayObject*>{
             rankIcon.get(), sheepIcon.get(), fixedTexts.get(), name(), count()}) {
        if (part) part->setVisible(show);
    }
}

void MixResultListContent::setParam(uint32_t level, uint32_t captured, bool showBack) {
    // Shows the parts again first, so that a row blanked by setEmpty() can be filled later.
    showParts(true);
    if (rankIcon) rankIcon->gotoAndStop(sheepKinds.rank(level));
    if (sheepIcon) sheepIcon->gotoAndStop(sheepKinds.variety(level));
    if (auto* field = name()) field->setText(sheepKinds.name(level));
    if (auto* field = count()) field->setText(std::to_string(captured));
    if (background) background->setVisible(showBack);
}

void MixResultListContent::setEmpty(bool showBack) {
    showParts(false);
    if (background) background->setVisible(showBack);
}

}  // namespace tovinka::scenes::MixRoom::MixResultPop
