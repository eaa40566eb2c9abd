#pragma once

#include <cstdint>
#include <string>

#include "scenes/MainGame/Field/FactoryAreaFront.h"

namespace tovinka {
class Pro;
}

namespace tovinka::scenes::MainGame::Field {

// The factory district's back clip, holding the back clips of the workshop steps. Its level frame gets
// "-2" appended at level 3 while the train pasture is open, at 4 while the mining pasture is open and at
// 7 while the boat pasture is open; the rule is applied anew on every update.
class FactoryAreaBack : public FactoryAreaFront {
public:
    explicit FactoryAreaBack(const Pro* pro);

protected:
    std::string levelLabel(uint32_t level) const override;

private:
    const Pro* pro;
};

}  // namespace tovinka::scenes::MainGame::Field
