#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/IFSheepView.h"
#include "scenes/Common/AnimationSprite.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"

namespace tovinka::data {
class Sheep;
}
namespace tovinka::lib {
class SheepBitmapData;
}
namespace tovinka::scenes::Common {
class EffectSprite;
}

namespace tovinka::scenes::MainGame::Field {

// One sheep of the field: a looping picture list chosen by pose, direction and wool, with the landing
// bounce and its dust, and the star burst of regrown wool, on top. Owners push state into it; it never
// reads or changes the model.
class SheepObject : public Common::AnimationSprite, public data::IFSheepView {
    // What each frame reads comes first, beside the sprite's frame fields.
    bool disposed = false;

protected:
    int32_t landOnEffectFrame = -1;
    std::shared_ptr<Common::EffectSprite> landOnEffect;
    std::shared_ptr<Common::EffectSprite> growEffect;

public:
    static constexpr int32_t LAND_ON_EFFECT_START = 6;
    static constexpr std::array<double, 11> landOnYList{-159, -121.6, -84.2, -46.8, -9.4, 0, 1.5, 3, 2, 1, 0};

    // Standing to the right as kind 1's variety, woolly.
    explicit SheepObject(const FieldSpriteMasters& masters, const data::Sheep* data = nullptr);

    void update(std::string_view pose, std::string_view direction, bool isGrown) override;
    // Takes the variety's frame set; an unknown variety keeps the set shown (with a log line).
    void changeVariety(const std::string& variety) override;
    void changePose(std::string_view pose);
    // Chooses list, interval and mirror from pose, direction and wool.
    void refresh();
    // The picture step, the bounce step, then the effects' steps.
    void playLoop(bool updateBitmap = true) override;
    void showGrowEffect() override;
    // Starts the bounce from its first step, whatever runs.
    void startLandOnAnimation() override;
    // The dust puff; the bounce starts it on its seventh step.
    void showLandOnEffect();
    void setVisible(bool visible) override { platform::DisplayObject::setVisible(visible); }
    void setPosition(double px, double py) override;
    // Drops the model, the frame set and the effects; later calls do nothing.
    void dispose() override;

    const data::Sheep* sheepData;
    std::string pose = "stay";
    std::string direction = "right";
    bool isGrown = true;

    int32_t landOnFrame() const { return landOnEffectFrame; }
    const Common::EffectSprite* runningLandOnEffect() const { return landOnEffect.get(); }
    const Common::EffectSprite* runningGrowEffect() const { return growEffect.get(); }
    // The inner holder that the bounce moves.
    const platform::Sprite& holder() const {
        children();
        return *sprite;
    }

protected:
    std::shared_ptr<const lib::SheepBitmapData> sheepBitmapData;
    FieldSpriteMasters masters;

private:
    void stepLandOn();
    // Adds a started effect above the holder; it removes itself after its last frame. Each kind's
    // effect is made once and renewed for each later start.
    void startEffect(std::shared_ptr<Common::EffectSprite>& slot, std::shared_ptr<Common::EffectSprite>& spare,
                     double y);
    void endEffect(std::shared_ptr<Common::EffectSprite>& slot, std::shared_ptr<Common::EffectSprite>& spare);

    // Each kind's effect while it does not run.
    std::shared_ptr<Common::EffectSprite> spareLandOnEffect;
    std::shared_ptr<Common::EffectSprite> spareGrowEffect;
};

}  // namespace tovinka::scenes::MainGame::Field
