#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovinka::platform {
class DisplayObject;
}

namespace tovinka::data {

class IFGrassView;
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
    // An unlock button; the field initialises and places it.
    virtual std::unique_ptr<IFMapUnlockButton> createMapUnlockButton() = 0;
    // A smoothed bitmap of the cached picture of that art-library name, for vehicles that draw their own
    // pictures (boats); its origin is the picture's top-left corner.
    virtual std::shared_ptr<platform::DisplayObject> createPicture(const std::string& linkage) = 0;
    // A smoothed bitmap of a sheep's standing frame facing "up", "down" or "right" ("left" gives the
    // right-facing frame, for a mirrored seat); null when the variety has no pictures.
    virtual std::shared_ptr<platform::DisplayObject> createSheepIcon(const std::string& variety,
                                                                     std::string_view direction) = 0;
};

}  // namespace tovinka::data
