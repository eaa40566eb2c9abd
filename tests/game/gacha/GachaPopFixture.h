#pragma once

#include <memory>
#include <string>

#include "game/gacha/GachaFixture.h"
#include "platform/display/TextField.h"
#include "system/MySoundManager.h"
#include "lib/SoundMaster.h"

namespace tovinka::testing {

using scenes::Gacha::GachaPop;

// A kept capsule popup shown by the test's presenter, as the farm keeps one.
class GachaPopFixture : public GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        setAreas({2, 1, 0, -1, -1});
        ownLandmarksUpTo(0);
        pro().progress().finish(Tutorial::Gacha);
        pro().charges().setGoldGachaNoHitCount(0);
        setTickets(2);
        pop = std::make_shared<GachaPop>(*main->services());
        extraLoop = [this] { pop->playLoop(); };
    }
    void TearDown() override {
        pop->dispose();
        RewardFixture::TearDown();
    }
    void open(bool gold = false) {
        pop->isSelectedGold = gold;
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        untilShown();
    }
    // Closes through the close button and plays until it has gone.
    void closeMachine() {
        tapOn(part("closeButton"));
        for (int i = 0; i < 40 && provider->isShowingPopup(); ++i) step();
        ASSERT_FALSE(provider->isShowingPopup());
    }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) { return child<platform::MovieClip>(*pop, name); }
    std::string label(const std::string& name) { return part(name)->currentLabel(); }
    static std::string text(platform::TextField* field) { return field ? field->text() : "<none>"; }
    static std::string textOf(const platform::DisplayObjectContainer* in, const std::string& name) {
        auto* field = in ? dynamic_cast<platform::TextField*>(in->getChildByName(name).get()) : nullptr;
        return field ? field->text() : "<none>";
    }
    int listNum(const std::string& which) {
        return part("list")->getChildAs<platform::MovieClip>(which)->getChildAs<platform::MovieClip>("num")->currentFrame();
    }
    // Taps the pull button and runs its handler only, so that the steps after it count from 0.
    void pull() { tapBetweenFrames(part("wumbButton")); }
    // Steps until the condition holds; the number of steps, or -1.
    int stepsUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (condition()) return i;
            step();
        }
        return -1;
    }
    bool sePlaying(const std::string& name) {
        const auto* se = main->soundMaster->sm.findSE(name);
        return se && se->isPlaying();
    }
    int storedInt(const std::string& key) { return storeInt(key); }

    std::shared_ptr<GachaPop> pop;
};

}  // namespace tovinka::testing
