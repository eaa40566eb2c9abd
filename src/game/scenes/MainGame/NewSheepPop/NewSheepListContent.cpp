/*
 * Builds one list row and fills it from the master data. The constructor picks the filled or the
 * empty frame and then looks up the parts; initialize later turns a sheep and an area number into
 * icon frames and a name.
 */
#include "scenes/MainGame/NewSheepPop/NewSheepListContent.h"

#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"

namespace tovinka::scenes::MainGame::NewSheepPop {

NewSheepListContent::NewSheepListContent(const data::Master::Master& master, bool isEmpty)
    : master(master), isEmpty(isEmpty) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    addFrameScript(1, [this] { stop(); });
    gotoAndStop(isEmpty ? "off" : "on");
    mc = getChildAs<platform::MovieClip>("mc");
    // Without mc the parts stay null, and initialize then skips each of them.
    if (!mc) return;
    rankIcon = mc->getChildAs<platform::MovieClip>("rankIcon");
    sheepIcon = mc->getChildAs<platform::MovieClip>("sheepIcon");
    sheepNameText = mc->getChildAs<platform::TextField>("sheepNameText");
    areaName = mc->getChildAs<platform::MovieClip>("areaName");
}

void NewSheepListContent::initialize(uint32_t sheepNo, uint32_t areaNo) {
    // The numbers are stored before the master check, so they are set even when the row cannot be
    // filled.
    this->sheepNo = sheepNo;
    this->areaNo = areaNo;
    if (!master.sheep || !master.facility) {
        platform::Log::write("NewSheepListContent: no master data for sheep " + std::to_string(sheepNo));
        return;
    }
    // Rank, variety and area code each select a frame in their clip, so the art needs frames to
    // match the master data.
    if (rankIcon) rankIcon->gotoAndStop(master.sheep->rank(sheepNo));
    if (sheepIcon) sheepIcon->gotoAndStop(master.sheep->variety(sheepNo));
    if (sheepNameText) sheepNameText->setText(master.sheep->name(sheepNo));
    if (areaName) areaName->gotoAndStop(master.facility->code(areaNo));
}

}  // namespace tovinka::scenes::MainGame::NewSheepPop
