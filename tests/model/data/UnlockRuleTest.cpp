/*
 * Runs a table of requests through the rule that decides whether a facility may go to a given
 * level, then checks the number ranges that sort facilities into workshops and pastures. A request
 * passes only when the facility number belongs to one of the two groups and the level is the
 * permitted next one within the maximum.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/Master/Master.h"
#include "data/UnlockRule.h"

namespace tovinka::data {
namespace {

using Facilities = Master::Master;

TEST(UnlockRuleTest, OnlyTheNextLevelOfAWorkshopOrPastureOpens) {
    struct Case {
        // Printed when a row fails, since the numbers alone do not tell which rule broke.
        const char* what;
        uint32_t facilityNo;
        uint32_t level;
        uint32_t current;
        uint32_t max;
        bool opens;
    };
    // Most refused rows break a single condition. A pasture at 5 asking for 6 fails on the maximum
    // alone, and the numbers just past each group fail on the number alone. The workshop asking
    // for 2 is at 1 with a maximum of 3, so it would pass the pasture rule: workshops accept level
    // 1 only.
    const std::vector<Case> cases = {
        {"a new workshop", Facilities::SOCKS_FACTORY, 1, 0, 1, true},
        {"the last workshop", Facilities::COAT_FACTORY, 1, 0, 1, true},
        {"a built workshop again", Facilities::SOCKS_FACTORY, 1, 1, 1, false},
        {"a workshop skipping to 2", Facilities::SOCKS_FACTORY, 2, 1, 3, false},
        {"the first pasture's next level", Facilities::FIRST_AREA, 3, 2, 5, true},
        {"the last pasture opening", Facilities::AIRSHIP_AREA, 1, 0, 4, true},
        {"a pasture skipping a level", Facilities::FIRST_AREA, 4, 2, 5, false},
        {"a pasture past its highest", Facilities::FIRST_AREA, 6, 5, 5, false},
        {"a pasture to level 0", Facilities::FIRST_AREA, 0, 0, 5, false},
        {"a pasture going back", Facilities::FIRST_AREA, 2, 2, 5, false},
        {"a number between pastures and workshops", Facilities::AIRSHIP_AREA + 1, 1, 0, 5, false},
        {"a number past the workshops", Facilities::COAT_FACTORY + 1, 1, 0, 1, false},
        {"facility 0", 0, 1, 0, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnlockRule::isNextLevel(c.facilityNo, c.level, c.current, c.max), c.opens) << c.what;
    }
    // Tested at the facing ends of the two ranges, the last pasture and the first workshop, where
    // a wrong bound would show.
    EXPECT_TRUE(UnlockRule::isWorkshop(Facilities::SOCKS_FACTORY));
    EXPECT_FALSE(UnlockRule::isWorkshop(Facilities::AIRSHIP_AREA));
    EXPECT_TRUE(UnlockRule::isPasture(Facilities::AIRSHIP_AREA));
    EXPECT_FALSE(UnlockRule::isPasture(Facilities::SOCKS_FACTORY));
}

}  // namespace
}  // namespace tovinka::data
