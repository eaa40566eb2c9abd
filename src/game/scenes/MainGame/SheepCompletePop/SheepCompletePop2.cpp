/*
 * Builds the second ending from its own art, sets up its share popup and stamps the current date.
 */
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop2.h"

#include "platform/display/TextField.h"
#include "platform/time/LocalDate.h"
#include "scenes/Common/SharePop.h"

namespace tovinka::scenes::MainGame::SheepCompletePop {

SheepCompletePop2::SheepCompletePop2(const common::Services& services)
    : SheepCompletePop(services, "SheepCompletePop2") {
    sharePop->initializeForED2();
    dateText = getChildAs<platform::TextField>("dateText");
    // The text is written once, so a popup kept past midnight still shows the day it was made.
    if (dateText) dateText->setText(platform::LocalDate::formatPattern(platform::LocalDate::nowMs(), DATE_PATTERN));
}

}  // namespace tovinka::scenes::MainGame::SheepCompletePop
