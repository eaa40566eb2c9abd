#pragma once

#include <memory>
#include <string>

#include "scenes/MainGame/Field/AreaClip.h"

namespace tovinka::scenes::MainGame::Field {

class WoolFactoryBack;

// A pasture's back clip (FirstAreaBack … AirshipAreaBack): drawn behind the animals, it holds the
// pasture's wool factory, the rear parts of its vehicles and the invisible `viewingArea` marker of the
// pasture's extent.
class AreaBack : public AreaClip {
public:
    // A member by its symbol name.
    AreaBack(std::string memberName, const Pro* pro);

    data::IFWoolFactoryClip* woolFactoryClip() override;

    std::shared_ptr<WoolFactoryBack> woolFactory;
    std::shared_ptr<platform::DisplayObject> viewingArea;
};

}  // namespace tovinka::scenes::MainGame::Field
