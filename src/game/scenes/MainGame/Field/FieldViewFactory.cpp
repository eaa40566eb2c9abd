/*
 * Hands sheep, grass and wool requests to the sprite factory and builds unlock buttons itself from
 * the two pointers it keeps.
 */
#include "scenes/MainGame/Field/FieldViewFactory.h"

#include "data/IFGrassView.h"
#include "data/IFSheepView.h"
#include "data/IFWoolView.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"

namespace tovinka::scenes::MainGame::Field {

// masters is kept by reference, so the caller's struct must outlive this factory; sprites_ takes
// its own copy.
FieldViewFactory::FieldViewFactory(const FieldSpriteMasters& masters, const Pro* pro,
                                   const data::Master::PriceMaster* prices)
    : masters(masters), sprites_(masters), vehiclePictures(masters.bitmaps, masters.sheep), pro(pro), prices(prices) {}

std::shared_ptr<data::IFSheepView> FieldViewFactory::createSheepView(const data::Sheep& sheep) {
    return sprites_.createSheepView(sheep);
}

std::shared_ptr<data::IFGrassView> FieldViewFactory::createGrassView() {
    return sprites_.createGrassView();
}

std::shared_ptr<data::IFWoolView> FieldViewFactory::createWoolView() {
    return sprites_.createWoolView();
}

std::shared_ptr<data::IFMapUnlockButton> FieldViewFactory::createMapUnlockButton() {
    // Either pointer may be null; the button then shows no mark.
    return std::make_shared<MapUnlockButton>(pro, prices);
}

}  // namespace tovinka::scenes::MainGame::Field
