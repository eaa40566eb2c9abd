#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/ClipCommon.h"
#include "data/IFFactoryAreaClip.h"

namespace tovinka::scenes::MainGame::Field {

// The factory district's front clip, holding the front clips of the fourteen workshop steps under the
// names `socksFactory` … `coatFactory2`; it shows the district level as "level0" to "level9". The back
// clip is built the same way.
class FactoryAreaFront : public common::ClipCommon, public data::IFFactoryAreaClip {
public:
    static constexpr uint32_t MAX_LEVEL = 9;
    // The child names of the workshops' clips, socks to coat, and of the five second steps.
    static const std::array<const char*, 9>& stepOneNames();
    static const std::array<const char*, 9>& stepTwoNames();

    FactoryAreaFront();

    // Shows the level's frame and the clips of the first `level` workshops only; a level above 9 is
    // logged and the frame left as it is.
    void update(uint32_t level) override;
    // The workshop clip of workshop 31 to 39 and step 1 or 2; null (with a log line when the art lacks
    // it) otherwise.
    data::IFFactoryClip* factoryClip(uint32_t factoryNo, uint32_t step) override;

protected:
    explicit FactoryAreaFront(const std::string& symbol);
    // The label that shows a district level.
    virtual std::string levelLabel(uint32_t level) const;
};

}  // namespace tovinka::scenes::MainGame::Field
