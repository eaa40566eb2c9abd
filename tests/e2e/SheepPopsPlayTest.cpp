#include <gtest/gtest.h>

#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

class SheepPopsPlayTest : public SeededPlayTest {};

// On the capture-area selection, an area's list area opens its sheep list; its close leaves the
// selection as it was.
TEST_F(SheepPopsPlayTest, AnAreasListAreaOpensItsSheepList) {
    seedSave({});
    ASSERT_EQ(play(phoneToFarm() + "tap @captureButton\nwait-for @pageText 600\nwait 40\ntap-if @close_btn\n"
                   "tap @page1/icon1/showListTapArea\nwait 40\n"
                   "screenshot " + shot("area-list.png") + "\n"
                   "tap @closeButton\nwait 40\nwait-for @backButtonTapArea 120\nquit\n",
                   "--device android:13"),
              0)
        << output;
    EXPECT_EQ(count("SheepListPop.didAppear"), 1u) << output;
    EXPECT_EQ(count("CaptureGameScene._start()"), 0u) << "the icon under the list area does nothing";
    EXPECT_TRUE(shotTaken("area-list.png"));
}

}  // namespace tovinka::testing
