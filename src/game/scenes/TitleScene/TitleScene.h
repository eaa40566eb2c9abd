#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "scenes/BaseScene.h"

namespace tovinka::lib::PopUp {
class PopUpProvider;
}
namespace tovinka::scenes::Common {
class SharePop;
}

namespace tovinka::scenes::TitleScene {

// The first scene of every run: three of the player's sheep that bleat when tapped, the title music,
// the start button to the farm (live once the game manager exists), the share button and the links
// to the outside pages. Its frame loop runs no farm work, so the field stands still behind it.
class TitleScene : public BaseScene {
public:
    static constexpr const char* TYPE = "TitleScene";

    explicit TitleScene(const common::Services& services);
    ~TitleScene() override;

    void _start() override;
    void play_loop(platform::Event& event) override;
    void dispose() override;
    system::SceneType sceneType() const override { return TYPE; }

    // The sheep numbers shown in the three slots.
    const std::array<uint32_t, 3>& shownSheepNos() const { return sheepNos; }
    // Whether the start button takes taps.
    bool isStartButtonLive() const { return enabledStartButton; }

private:
    void chooseSheep();
    void onSheepTap();
    void playButtonSound();

    std::shared_ptr<platform::MovieClip> sheep;
    std::array<std::shared_ptr<platform::MovieClip>, 3> sheepClips;
    std::array<std::shared_ptr<platform::MovieClip>, 3> bleats;
    std::shared_ptr<platform::MovieClip> sheepTapLayer;
    std::shared_ptr<platform::MovieClip> startButton;
    std::shared_ptr<platform::MovieClip> lineButton;
    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> privacyPolicyButton;
    std::shared_ptr<platform::MovieClip> termsOfUseButton;

    std::unique_ptr<lib::PopUp::PopUpProvider> popUpProvider;
    std::shared_ptr<Common::SharePop> sharePop;
    std::array<uint32_t, 3> sheepNos{1, 1, 1};
    bool enabledStartButton = false;
};

}  // namespace tovinka::scenes::TitleScene
