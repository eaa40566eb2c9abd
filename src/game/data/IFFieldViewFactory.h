#pragma once

#include <memory>

namespace tovinka::data {

class IFGrassView;
class IFMapUnlockButton;
class IFSheepView;
class IFWoolView;
class Sheep;

// Makes the sprites of field objects while views are attached; handed to the field model with the root
// clip. The model owns what it makes and disposes it.
class IFFieldViewFactory {
public:
    virtual ~IFFieldViewFactory() = default;
    // The sprite of one sheep (its constructor argument is the sheep).
    virtual std::unique_ptr<IFSheepView> createSheepView(const Sheep& sheep) = 0;
    // An empty tuft sprite; the tuft's pasture initialises it.
    virtual std::unique_ptr<IFGrassView> createGrassView() = 0;
    // An empty token sprite; the field initialises it with its token.
    virtual std::unique_ptr<IFWoolView> createWoolView() = 0;
    // An unlock button; the field initialises and places it.
    virtual std::unique_ptr<IFMapUnlockButton> createMapUnlockButton() = 0;
};

}  // namespace tovinka::data
