/*
 * Reuses the front's building and update logic and overrides only the frame label, which also
 * depends on pasture levels.
 */
#include "scenes/MainGame/Field/FactoryAreaBack.h"

#include "Pro.h"
#include "data/Master/Master.h"

namespace tovinka::scenes::MainGame::Field {

FactoryAreaBack::FactoryAreaBack(const Pro* pro) : FactoryAreaFront("FactoryAreaBack"), pro(pro) {}

std::string FactoryAreaBack::levelLabel(uint32_t level) const {
    using data::Master::Master;
    std::string label = FactoryAreaFront::levelLabel(level);
    uint32_t pasture = 0;
    if (level == 3) pasture = Master::TRAIN_AREA;
    if (level == 4) pasture = Master::MINING_AREA;
    if (level == 7) pasture = Master::BOAT_AREA;
    // District level 4 with the mining pasture at level 1 gives "level4-2"; at pasture level 0, or
    // with a null pro, it stays "level4".
    if (pasture != 0 && pro && pro->currentAreaLevel(pasture) >= 1) label += "-2";
    return label;
}

}  // namespace tovinka::scenes::MainGame::Field
