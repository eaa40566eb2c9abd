/*
 * Builds the first ending from its own art and sets the inherited share popup up for it.
 */
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop1.h"

#include "scenes/Common/SharePop.h"

namespace tovinka::scenes::MainGame::SheepCompletePop {

SheepCompletePop1::SheepCompletePop1(const common::Services& services)
    : SheepCompletePop(services, "SheepCompletePop1") {
    sharePop->initializeForED1();
}

}  // namespace tovinka::scenes::MainGame::SheepCompletePop
