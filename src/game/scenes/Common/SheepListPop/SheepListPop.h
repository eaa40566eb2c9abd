#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::Common::SheepListPop {

class ScrollContainer;

// The kinds that appear in one capture area, two to a line, with the player's caught count of each;
// kinds never caught are silhouettes, kinds on the capture stage now carry a mark.
class SheepListPop : public lib::PopUp::BasePopUp {
public:
    explicit SheepListPop(const common::Services& services);
    ~SheepListPop() override;

    // Builds the rows of the area's kinds; a kind is marked when it is in appearanceSheepNoList, and
    // without a list no kind is.
    void initialize(uint32_t areaNo, const std::optional<std::vector<uint32_t>>& appearanceSheepNoList = std::nullopt);
    void playLoop() override;
    void willAppear() override;
    void tapCloseButton();
    void dispose() override;

    const std::shared_ptr<ScrollContainer>& list() const { return scrollContainer; }
    const std::shared_ptr<platform::MovieClip>& closeButtonClip() const { return closeButton; }

private:
    std::shared_ptr<ScrollContainer> scrollContainer;
    std::shared_ptr<platform::MovieClip> closeButton;
};

}  // namespace tovinka::scenes::Common::SheepListPop
