#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common {

class SharePop;

// The settings behind the header's menu button: the farm's music track, sound off or on, the store
// review page, sharing the app and the publisher's social page. A chosen track plays at once and is
// saved when the popup closes; the sound switch is written to the store at once.
class SettingsPop : public lib::PopUp::BasePopUp {
public:
    // The three farm tracks in display order, and the names shown for them.
    static constexpr std::array<const char*, 3> bgmList = {"BGM_3", "BGM_1", "BGM_5"};
    static constexpr std::array<const char*, 3> bgmNameList = {"BGM 1", "BGM 2", "BGM 3"};

    // Puts the tap handlers on the seven controls; the visible arrows take no taps, their invisible
    // tap areas do.
    explicit SettingsPop(const common::Services& services);
    ~SettingsPop() override;

    // Reads the sound setting and the chosen track into the popup; the owner calls it before every
    // showing. A track the list does not hold shows the first one.
    void initialize();
    // The base step, the own presenter and the share popup.
    void playLoop() override;
    void dispose() override;

    // The next (+1) or previous (-1) track, wrapping at both ends; it plays at once.
    void stepTrack(int32_t step);
    // Flips the sound setting and stores it at once.
    void toggleSound();

    const std::shared_ptr<SharePop>& sharePop() const { return sharePop_; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }

    bool isMuted = false;
    int32_t bgmIndex = 0;

    std::shared_ptr<platform::MovieClip> bgmLeftButton;
    std::shared_ptr<platform::MovieClip> bgmRightButton;
    std::shared_ptr<platform::MovieClip> bgmLeftTapArea;
    std::shared_ptr<platform::MovieClip> bgmRightTapArea;
    std::shared_ptr<platform::MovieClip> bgmSwitchButton;
    std::shared_ptr<platform::MovieClip> reviewButton;
    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> lineButton;
    std::shared_ptr<platform::MovieClip> closeButton;

private:
    void showTrack();
    void tapShare();
    void tapClose();

    platform::TextField* bgmText = nullptr;
    // The own presenter's layer: transition clips are laid out for the stage, and this popup's origin
    // is the stage's centre.
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<SharePop> sharePop_;
};

}  // namespace tovinka::scenes::Common
