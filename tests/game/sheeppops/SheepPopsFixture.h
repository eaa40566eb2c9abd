/*
 * Shared steps for popup tests. A test starts with no kind caught and Tutorial::Expansion1
 * unfinished, then puts its popup up through the base fixture's presenter. show() waits for the
 * popup to appear and untilGone() for it to leave, so taps and checks belong between the two.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "support/PopupFixture.h"
#include "system/MySoundManager.h"

namespace tovinka::testing {

// The game at its title with a test presenter, and the player's caught counts set per test.
class SheepPopsFixture : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        pro().captures().clearCapturedCounts();
        pro().progress().setFinished(Tutorial::Expansion1, false);
    }
    // Caught counts by kind; every other kind was never caught.
    void caught(const std::vector<std::pair<uint32_t, uint32_t>>& counts) {
        pro().captures().clearCapturedCounts();
        for (const auto& [no, count] : counts) pro().captures().putCapturedCount({no, count});
    }
    void show(const std::shared_ptr<lib::PopUp::IFPopUp>& pop) {
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        untilShown();
    }
    // Steps at most 40 frames and stops as soon as nothing is showing. A popup that stays fails
    // here, but the assertion leaves only this helper and the calling test runs on.
    void untilGone() {
        for (int i = 0; i < 40 && provider->isShowingPopup(); ++i) step();
        ASSERT_FALSE(provider->isShowingPopup());
    }
    void quiet() { main->soundMaster->sm.stopSEAll(); }
    bool sePlaying(const std::string& name) {
        const auto* se = main->soundMaster->sm.findSE(name);
        return se && se->isPlaying();
    }
    static std::string textOf(const platform::DisplayObjectContainer* in, const std::string& name) {
        auto* field = in ? dynamic_cast<platform::TextField*>(in->getChildByName(name).get()) : nullptr;
        return field ? field->text() : "<none>";
    }
    static bool shown(const platform::DisplayObjectContainer* in, const std::string& name) {
        auto obj = in ? in->getChildByName(name) : nullptr;
        return obj && obj->visible();
    }
};

}  // namespace tovinka::testing
