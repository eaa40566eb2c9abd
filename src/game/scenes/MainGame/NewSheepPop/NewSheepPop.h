#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::MainGame::NewSheepPop {

class ScrollContainer;

// The kinds that reached the farm for the first time in this visit, each with the pasture it landed
// in, highest kind first, in at least four lines.
class NewSheepPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "scenes.MainGame.NewSheepPop";
    static constexpr size_t MIN_ROWS = 4;
    // A [sheep kind, pasture] pair.
    using Row = std::array<uint32_t, 2>;

    explicit NewSheepPop(const common::Services& services);

    // Sorts the pairs in place, highest kind first, and builds the rows.
    void initialize(std::vector<Row>& rows);
    void didAppear() override;
    // The base step and the list's scroll.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<ScrollContainer> scrollContainer;
    std::shared_ptr<platform::MovieClip> closeButton;
};

}  // namespace tovinka::scenes::MainGame::NewSheepPop
