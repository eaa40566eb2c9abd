/*
 * Puts up the tracking question as a native card and presses it once per row: the close mark
 * answers Denied, the middle of the screen Authorized. The answer arrives inside the press itself,
 * with no clock or queue to run.
 */
#include "platform/sdk/TrackingQuestionCard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

using Status = TrackingAuthorization::Status;

TEST(TrackingQuestionCardTest, TheCloseMarkRefusesAnywhereElseAllowsAndTheCardGoes) {
    auto& layer = NativeViewLayer::instance();
    layer.clear();
    const Rect mark = NativeViewLayer::closeMark(640, 1120);
    struct Row {
        double x, y;
        Status expected;
    } rows[] = {
        {mark.x + mark.width / 2, mark.y + mark.height / 2, Status::Denied},
        {320, 560, Status::Authorized},
    };
    for (const auto& row : rows) {
        // A new list per row shows that one press gives exactly one answer; the card then leaves,
        // so the next row starts from an empty layer.
        std::vector<Status> answers;
        TrackingQuestionCard::present([&](Status s) { answers.push_back(s); });
        ASSERT_EQ(layer.views().size(), 1u);
        EXPECT_EQ(layer.views()[0].kind, NativeViewLayer::Kind::VideoCard);
        EXPECT_TRUE(layer.press(row.x, row.y, 640, 1120));
        EXPECT_EQ(answers, (std::vector<Status>{row.expected}));
        EXPECT_TRUE(layer.views().empty());
        EXPECT_FALSE(layer.press(row.x, row.y, 640, 1120)) << "nothing left to answer";
    }
}

}  // namespace
}  // namespace tovinka::platform
