/*
 * Builds the walking and hiding animations of the knitted products, each as a set with a single
 * layer. Walking sets all go through walkSet, which needs just two picture names. Hiding sets are
 * written out by hand or through a shared lambda, because their offsets and lengths differ by
 * product. createProductSets stores the results in the members that the accessors hand out, so it
 * has to run before those are used.
 */
#include <array>
#include <string>

#include "data/AnimationDataMaster.h"
#include "data/AnimationFrameListBuilder.h"

namespace tovinka::data {

using Builder = AnimationFrameListBuilder;

namespace {

AnimationLayerSetPtr oneLayer(AnimationFrameListPtr list) {
    return std::make_shared<const AnimationLayerSet>(AnimationLayerSet{std::move(list)});
}

}  // namespace

// Each picture holds for four entries, eight in all. No empty entry follows, so the list can
// repeat without a blink.
AnimationLayerSetPtr AnimationDataMaster::walkSet(const std::string& first, const std::string& second) {
    return oneLayer(Builder().add(4, getBitmapData(first), 0, 0).add(4, getBitmapData(second), 0, 0).build());
}

void AnimationDataMaster::createProductSets() {
    _woolSocksWalk = walkSet("IMG_WOOL_SOCKS_WALK_1", "IMG_WOOL_SOCKS_WALK_2");
    _woolGlovesWalk = walkSet("IMG_WOOL_GLOVES_WALK_1", "IMG_WOOL_GLOVES_WALK_2");
    _woolMufflerWalk = walkSet("IMG_WOOL_MUFFLER_WALK_1", "IMG_WOOL_MUFFLER_WALK_2");
    _woolSweaterWalk = walkSet("IMG_WOOL_SWEATER_WALK_1", "IMG_WOOL_SWEATER_WALK_2");

    // From here each product has three walking sets with the same timing and offsets; only the
    // picture names differ.
    _woolHatWalk = walkSet("IMG_WOOL_HAT_WALK_1_1", "IMG_WOOL_HAT_WALK_1_2");
    _woolHatWalkV = walkSet("IMG_WOOL_HAT_WALK_V_1_1", "IMG_WOOL_HAT_WALK_V_1_2");
    _woolHatWalk2 = walkSet("IMG_WOOL_HAT_WALK_2_1", "IMG_WOOL_HAT_WALK_2_2");
    _woolCardiganWalk = walkSet("IMG_WOOL_CARDIGAN_WALK_1_1", "IMG_WOOL_CARDIGAN_WALK_1_2");
    _woolCardiganWalkV = walkSet("IMG_WOOL_CARDIGAN_WALK_V_1_1", "IMG_WOOL_CARDIGAN_WALK_V_1_2");
    _woolCardiganWalk2 = walkSet("IMG_WOOL_CARDIGAN_WALK_2_1", "IMG_WOOL_CARDIGAN_WALK_2_2");
    _woolTieWalk = walkSet("IMG_WOOL_TIE_WALK_1_1", "IMG_WOOL_TIE_WALK_1_2");
    _woolTieWalkV = walkSet("IMG_WOOL_TIE_WALK_V_1_1", "IMG_WOOL_TIE_WALK_V_1_2");
    _woolTieWalk2 = walkSet("IMG_WOOL_TIE_WALK_2_1", "IMG_WOOL_TIE_WALK_2_2");
    _woolBagWalk = walkSet("IMG_WOOL_BAG_WALK_1_1", "IMG_WOOL_BAG_WALK_1_2");
    _woolBagWalkV = walkSet("IMG_WOOL_BAG_WALK_V_1_1", "IMG_WOOL_BAG_WALK_V_1_2");
    _woolBagWalk2 = walkSet("IMG_WOOL_BAG_WALK_2_1", "IMG_WOOL_BAG_WALK_2_2");
    _woolCoatWalk = walkSet("IMG_WOOL_COAT_WALK_1_1", "IMG_WOOL_COAT_WALK_1_2");
    _woolCoatWalkV = walkSet("IMG_WOOL_COAT_WALK_V_1_1", "IMG_WOOL_COAT_WALK_V_1_2");
    _woolCoatWalk2 = walkSet("IMG_WOOL_COAT_WALK_2_1", "IMG_WOOL_COAT_WALK_2_2");

    // The half-made product shrinks into the second workshop while the token moves on.
    auto hat = [this](const char* suffix) { return getBitmapData(std::string("IMG_WOOL_HAT_") + suffix); };
    // Starts with the first walking picture at the walking offset, so the change from walking to
    // hiding doesn't jump. The chained steps take 3+3+3+2+2+1+1 = 15 entries.
    Builder hatHide;
    hatHide.add(3, hat("WALK_1_1"), 0, 0)
        .add(3, hat("SHOW_1_4"), 0, 0)
        .add(3, hat("SHOW_1_3"), 0, 0)
        .add(2, hat("SHOW_1_2"), 0, 0)
        .add(2, hat("SHOW_1_1"), 0, 5)
        .add(1, hat("SHOW_1_1"), 0, 10)
        .add(1, hat("SHOW_1_0"), 0, 10);
    // The smallest picture slides right at y 13, from x 5 to x 50. These 10 entries and the
    // closing blank bring the total to 26.
    for (int step = 1; step <= 10; ++step) hatHide.add(1, hat("SHOW_1_0"), 5.0 * step, 13);
    _woolHatHide = oneLayer(hatHide.empty(1).build());

    // Cardigan, bag and coat: their first walking picture, then five shrinking pictures, two entries each.
    struct Step {
        double x, y;
    };
    // Each position belongs to the picture with the same index, and the array type fixes their
    // number at six. Six pairs and a blank make 13 entries.
    auto pairedHide = [this](const std::string& product, const std::array<Step, 6>& at) {
        const std::string prefix = "IMG_WOOL_" + product + "_";
        static constexpr const char* kPictures[] = {"WALK_1_1", "SHOW_1_4", "SHOW_1_3",
                                                    "SHOW_1_2", "SHOW_1_1", "SHOW_1_0"};
        Builder list;
        for (size_t i = 0; i < at.size(); ++i)
            list.add(2, getBitmapData(prefix + kPictures[i]), at[i].x, at[i].y);
        return oneLayer(list.empty(1).build());
    };
    // The third pair, for example, shows SHOW_1_3 at x 7.9 during entries 5 and 6.
    _woolCardiganHide = pairedHide("CARDIGAN", {{{0, 0}, {5, 0}, {7.9, 0}, {16, 0}, {22.8, 0}, {26.05, 0}}});
    _woolBagHide = pairedHide("BAG", {{{0, 1}, {3, 2}, {5, 4}, {9, 6}, {12, 8}, {15, 10}}});
    _woolCoatHide = pairedHide("COAT", {{{0, 0}, {5, 0}, {9, 0}, {12, -1}, {15, -2}, {18, -2}}});

    // The tie starts directly with a shrinking picture, so it can't use pairedHide. Its fourth
    // picture is tilted by -3, and the scale of 1 is written out only to reach the rotation
    // argument.
    _woolTieHide = oneLayer(Builder()
                                .add(2, getBitmapData("IMG_WOOL_TIE_SHOW_1_4"), 3, -8)
                                .add(2, getBitmapData("IMG_WOOL_TIE_SHOW_1_3"), 4.6, -8)
                                .add(2, getBitmapData("IMG_WOOL_TIE_SHOW_1_2"), 15, -9)
                                .add(2, getBitmapData("IMG_WOOL_TIE_SHOW_1_1"), 20, -3, 1, -3)
                                .add(2, getBitmapData("IMG_WOOL_TIE_SHOW_1_0"), 35, 10)
                                .empty(1)
                                .build());
}

}  // namespace tovinka::data
