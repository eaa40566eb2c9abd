#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/SheepData.h"
#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::Common {
class SharePop;
}

namespace tovinka::scenes::MixRoom::MixResultPop {

class MixResultBinder;

// Announces the sheep a mix produced, with the list of the sheep that went in and a share button.
// It keeps the list it was given; the owner changes to the farm once it has disappeared.
class MixResultPop : public lib::PopUp::BasePopUp {
public:
    static constexpr int SPICE_FRAME = 31;
    static constexpr int LAST_FRAME = 58;
    static constexpr uint32_t LAND_SOUND_DELAY = 10;
    static constexpr uint32_t SHARE_BUTTON_DELAY = 30;

    explicit MixResultPop(const common::Services& services);
    ~MixResultPop() override;

    void initialize(uint32_t resultSheepNo, const std::vector<data::SheepData>& usedSheepList);
    void playLoop() override;
    void didAppear() override;
    void dispose() override;

    void tapShareButton();
    void tapCloseButton();

    uint32_t sheepNo = 0;

    const std::shared_ptr<MixResultBinder>& list() const { return binder; }
    const std::shared_ptr<Common::SharePop>& share() const { return sharePop; }
    const std::vector<data::SheepData>& usedSheep() const { return usedSheepList; }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) const { return getChildAs<platform::MovieClip>(name); }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }

private:
    std::vector<data::SheepData> usedSheepList;
    std::shared_ptr<MixResultBinder> binder;
    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::MovieClip> rankPlate;
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::SharePop> sharePop;
};

}  // namespace tovinka::scenes::MixRoom::MixResultPop
