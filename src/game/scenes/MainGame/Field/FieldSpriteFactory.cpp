/*
 * Makes sprites as shared objects behind the model's view interfaces, and gets the display object
 * back from such an interface with a cast across the object's base classes. The factory keeps no
 * list of what it made: the returned pointer is the owner, and the way back goes through the
 * object itself.
 */
#include "scenes/MainGame/Field/FieldSpriteFactory.h"

#include "platform/core/Log.h"
#include "scenes/MainGame/Field/GrassObject.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "scenes/MainGame/Field/SheepObject.h"
#include "scenes/MainGame/Field/WoolObject.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

template <typename View>
std::shared_ptr<platform::DisplayObject> spriteOf(View& view, const char* kind) {
    // shared_from_this() joins the ownership that make_shared began, so the result shares its
    // count with the model's pointer; the view must already be held by a shared_ptr.
    if (auto* object = dynamic_cast<platform::DisplayObject*>(&view)) return object->shared_from_this();
    platform::Log::write(std::string("FieldSpriteFactory: the ") + kind + " view is no field sprite");
    return nullptr;
}

}  // namespace

std::shared_ptr<data::IFSheepView> FieldSpriteFactory::createSheepView(const data::Sheep& sheep) const {
    return std::make_shared<SheepObject>(masters, &sheep);
}

std::shared_ptr<data::IFGrassView> FieldSpriteFactory::createGrassView() const {
    return std::make_shared<GrassObject>(masters.animations);
}

std::shared_ptr<data::IFWoolView> FieldSpriteFactory::createWoolView() const {
    return std::make_shared<WoolObject>(masters);
}

std::shared_ptr<RainbowStone> FieldSpriteFactory::createRainbowStone(uint32_t areaNo, uint32_t placeId, double x,
                                                                     double y) const {
    auto stone = std::make_shared<RainbowStone>(masters.animations, areaNo, placeId);
    // The position is set here, as the constructor takes only the area and the place.
    stone->setX(x);
    stone->setY(y);
    return stone;
}

std::shared_ptr<platform::DisplayObject> FieldSpriteFactory::displayObjectOf(data::IFSheepView& view) {
    return spriteOf(view, "sheep");
}

std::shared_ptr<platform::DisplayObject> FieldSpriteFactory::displayObjectOf(data::IFGrassView& view) {
    return spriteOf(view, "grass");
}

std::shared_ptr<platform::DisplayObject> FieldSpriteFactory::displayObjectOf(data::IFWoolView& view) {
    return spriteOf(view, "token");
}

}  // namespace tovinka::scenes::MainGame::Field
