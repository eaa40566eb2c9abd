#pragma once

#include <memory>

namespace tovinka::data {

class AnimationDataMaster;
class IFGrassView;
class IFTrainPictures;
class IFMapUnlockButton;
class IFSheepView;
class IFWoolView;
class Sheep;

// Makes the sprites of field objects while views are attached; handed to the field model with the root
// clip. The model disposes what it makes; a sprite is shared with the display tree that shows it, so it
// stays valid for any holder until both have let it go.
class IFFieldViewFactory {
public:
    virtual ~IFFieldViewFactory() = default;
    // The sprite of one sheep (its constructor argument is the sheep).
    virtual std::shared_ptr<IFSheepView> createSheepView(const Sheep& sheep) = 0;
    // An empty tuft sprite; the tuft's pasture initialises it.
    virtual std::shared_ptr<IFGrassView> createGrassView() = 0;
    // An empty token sprite; the field initialises it with its token.
    virtual std::shared_ptr<IFWoolView> createWoolView() = 0;
    // An unlock button; the field initialises and places it (shared with the display tree that shows it).
    virtual std::shared_ptr<IFMapUnlockButton> createMapUnlockButton() = 0;
    // The pictures of the train cars and the frame lists of the vehicles that are display objects;
    // null when the views draw no vehicles.
    virtual IFTrainPictures* trainPictures() { return nullptr; }
    virtual const AnimationDataMaster* animations() const { return nullptr; }
};

}  // namespace tovinka::data
