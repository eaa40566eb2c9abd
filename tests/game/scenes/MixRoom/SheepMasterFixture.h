#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/Master/SheepMaster.h"

namespace tovinka::testing {

// A sheep master of 131 kinds whose mix thresholds rise by 100 a kind (kind k at 100 × (k − 1)) and
// whose sheep each bring 10 experience; `need` overrides a threshold, `exp` a sheep's experience.
inline data::Master::SheepMaster smallSheepMaster(const std::function<double(uint32_t)>& need = nullptr,
                                                  const std::function<double(uint32_t)>& exp = nullptr) {
    std::string info = "0,1,2,3,4,5,6,7,8\nRank,No,Level,Image,Name,Variety,Description,Color,Code\n";
    std::string data = "0,1,2,3,4\nNo,Sales,Capture,Mix,MixNeed\n";
    for (uint32_t no = 0; no <= 130; ++no) {
        info += "R" + std::to_string(no % 7) + "," + std::to_string(no) + ",1," + std::to_string(no) + ",Sheep " +
                std::to_string(no) + ",v" + std::to_string(no) + ",About.,x,white\n";
        const double threshold = need ? need(no) : (no == 0 ? 0 : 100.0 * (no - 1));
        const double brings = exp ? exp(no) : 10;
        data += std::to_string(no) + ",5,1," + std::to_string(brings) + "," + std::to_string(threshold) + "\n";
    }
    return data::Master::SheepMaster(info, data);
}

}  // namespace tovinka::testing
