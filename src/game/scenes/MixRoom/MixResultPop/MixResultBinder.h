#pragma once

#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "data/SheepData.h"

namespace tovinka::lib {
class VerticalScroll;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MixRoom::MixResultPop {

class MixResultListContent;

// The scrolling list of the sheep that went into a mix: one row per kind, highest first, at least four.
class MixResultBinder : public common::ClipCommon {
public:
    static constexpr size_t MIN_ROWS = 4;
    static constexpr double ROW_X = 7;
    static constexpr double ROW_Y = 22;

    // The rows read the sheep kinds, which outlive the list.
    explicit MixResultBinder(const data::Master::SheepMaster& sheepKinds);
    ~MixResultBinder() override;

    void initialize(const std::vector<data::SheepData>& sheepList);
    void playLoop();
    void dispose() override;

    const std::vector<std::shared_ptr<MixResultListContent>>& rows() const { return contents; }
    lib::VerticalScroll* scroll() const { return verticalScroll.get(); }

private:
    const data::Master::SheepMaster& sheepKinds;
    std::shared_ptr<platform::MovieClip> scrollContainer;
    std::shared_ptr<platform::MovieClip> contentsContainer;
    std::vector<std::shared_ptr<MixResultListContent>> contents;
    std::unique_ptr<lib::VerticalScroll> verticalScroll;
};

}  // namespace tovinka::scenes::MixRoom::MixResultPop
