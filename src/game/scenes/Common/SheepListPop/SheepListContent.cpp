/*
 * Shows one kind as a row that is either known or a silhouette. The constructor looks up the
 * children once and keeps them; setParam then sets each of them for whichever state applies, so a
 * row can be filled again with another kind or count.
 */
#include "scenes/Common/SheepListPop/SheepListContent.h"

#include <string>

#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::Common::SheepListPop {

namespace {

constexpr const char* OWNER = "SheepListPop.ListContent";

}  // namespace

SheepListContent::SheepListContent(const data::Master::SheepMaster& kinds) : kinds(kinds) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepListPop.ListContent");
    background = ArtPart::clip(this, "background", OWNER);
    rankIcon = ArtPart::clip(this, "rankIcon", OWNER);
    sheepIcon = ArtPart::clip(this, "sheepIcon", OWNER);
    existsIcon = ArtPart::clip(this, "existsIcon", OWNER);
    // These three pointers may be null, so setParam tests each before use.
    nameText = RewardText::field(this, "nameText", OWNER);
    countText = RewardText::field(this, "countText", OWNER);
    descriptionLabel = RewardText::field(this, "descriptionLabel", OWNER);
    disableTap();
}

void SheepListContent::setParam(uint32_t no, uint32_t captured, bool exists) {
    sheepNo = no;
    // The rank and the stage mark do not depend on whether the kind was caught.
    rankIcon->gotoAndStop(kinds.rank(no));
    sheepIcon->gotoAndStop(kinds.variety(no));
    existsIcon->setVisible(exists);
    // The ordinary sheep is always known, even before the first catch.
    const bool caught = captured > 0 || no == 1;
    background->gotoAndStop(caught ? "captured" : "not_captured");
    utilities::Utils::changeLightness(sheepIcon.get(), caught ? 0 : SILHOUETTE_LIGHTNESS);
    if (nameText) nameText->setText(caught ? kinds.name(no) : UNKNOWN_NAME);
    if (countText) {
        countText->setText(std::to_string(captured));
        countText->setVisible(caught);
    }
    if (descriptionLabel) descriptionLabel->setVisible(caught);
}

}  // namespace tovinka::scenes::Common::SheepListPop
