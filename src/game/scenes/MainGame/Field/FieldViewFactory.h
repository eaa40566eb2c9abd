#pragma once

#include <memory>

#include "data/IFFieldViewFactory.h"
#include "scenes/MainGame/Field/FieldSpriteFactory.h"
#include "scenes/MainGame/Field/VehiclePictures.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class PriceMaster;
}

namespace tovinka::scenes::MainGame::Field {

// The farm view's maker of the field model's sprites and unlock buttons, handed to the model with the
// `Field` while views are attached.
class FieldViewFactory : public data::IFFieldViewFactory {
public:
    FieldViewFactory(const FieldSpriteMasters& masters, const Pro* pro, const data::Master::PriceMaster* prices);

    std::shared_ptr<data::IFSheepView> createSheepView(const data::Sheep& sheep) override;
    std::shared_ptr<data::IFGrassView> createGrassView() override;
    std::shared_ptr<data::IFWoolView> createWoolView() override;
    std::shared_ptr<data::IFMapUnlockButton> createMapUnlockButton() override;
    // The pictures of the trains, the boats and the electric wool train, and the latter's frame lists.
    data::IFTrainPictures* trainPictures() override { return &vehiclePictures; }
    const data::AnimationDataMaster* animations() const override { return &masters.animations; }

    const FieldSpriteFactory& sprites() const { return sprites_; }

private:
    const FieldSpriteMasters& masters;
    FieldSpriteFactory sprites_;
    VehiclePictures vehiclePictures;
    const Pro* pro;
    const data::Master::PriceMaster* prices;
};

}  // namespace tovinka::scenes::MainGame::Field
