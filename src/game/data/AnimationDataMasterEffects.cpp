/*
 * Builds the effects over sheep and the animations of field objects from fixed tables of pictures,
 * offsets and durations. Each method fetches its pictures by name through getBitmapData and lets
 * the builder repeat them for a number of entries. Effects become sets of layers, while field
 * objects stay single lists. Layers of one set have equal entry counts, so a duration changed in
 * one layer has to be balanced in the others.
 */
#include <array>

#include "data/AnimationDataMaster.h"
#include "data/AnimationFrameListBuilder.h"

namespace tovinka::data {

using Builder = AnimationFrameListBuilder;

namespace {

AnimationLayerSetPtr layers(AnimationLayerSet set) {
    return std::make_shared<const AnimationLayerSet>(std::move(set));
}

}  // namespace

// Leaves _growEffect to createGrowEffect, so both must run before all five effect accessors have a
// set to give.
void AnimationDataMaster::createEffectSets() {
    // The three kinds differ in pictures only; bleat(2) uses IMG_BLEAT_2_EFFECT_1 to
    // IMG_BLEAT_2_EFFECT_5. Four single entries move from y -14 to -24, the fifth picture holds
    // for 8 at -28, and a blank makes 13.
    auto bleat = [this](int kind) {
        auto picture = [&](int step) {
            return getBitmapData("IMG_BLEAT_" + std::to_string(kind) + "_EFFECT_" + std::to_string(step));
        };
        return layers({Builder()
                           .add(1, picture(1), -48, -14)
                           .add(1, picture(2), -48, -16)
                           .add(1, picture(3), -48, -21)
                           .add(1, picture(4), -48, -24)
                           .add(8, picture(5), -48, -28)
                           .empty(1)
                           .build()});
    };
    _bleatEffect1 = bleat(1);
    _bleatEffect2 = bleat(2);
    _bleatEffect3 = bleat(3);

    auto dust = [this](double x) {
        auto picture = [&](int step) { return getBitmapData("IMG_LAND_ON_EFFECT_" + std::to_string(step)); };
        return Builder()
            .add(2, picture(1), x, 0)
            .add(2, picture(2), x, 0)
            .add(2, picture(3), x, 0)
            .add(3, picture(4), x, 0)
            .add(2, picture(5), x, 0)
            .add(2, picture(6), x, 0)
            .build();
    };
    // The same 13-entry sequence twice, 56 to either side; the pictures themselves aren't
    // mirrored.
    _landOnEffect = layers({dust(-56), dust(56)});
}

void AnimationDataMaster::createGrowEffect() {
    struct Place {
        double x, y, rotation;
    };
    // One picture per step for all three arcs, so the order must match the second index of arcs.
    const std::array<lib::PicturePtr, 7> stars = {
        getBitmapData("IMG_GROW_EFFECT_STAR_B_2"), getBitmapData("IMG_GROW_EFFECT_STAR_B_1"),
        getBitmapData("IMG_GROW_EFFECT_STAR_B_1"), getBitmapData("IMG_GROW_EFFECT_STAR_S_1"),
        getBitmapData("IMG_GROW_EFFECT_STAR_S_1"), getBitmapData("IMG_GROW_EFFECT_STAR_S_1"),
        getBitmapData("IMG_GROW_EFFECT_STAR_S_2")};
    // Rotation changes by 30 a step. The second arc goes from 0 to -150 and then to 180, which in
    // degrees is the same angle as -180, so the turn continues evenly.
    const std::array<std::array<Place, 7>, 3> arcs = {{
        {{{-13.15, -26.55, 55.7},
          {-18.5, -31, 25.7},
          {-28.05, -31.05, -4.3},
          {-35.05, -25.15, -34.3},
          {-38.1, -18.15, -64.3},
          {-39.9, -12.25, -94.3},
          {-39.9, -6.65, -124.3}}},
        {{{-31, -4, 0},
          {-38.05, -2, -30},
          {-43.5, 5.85, -60},
          {-42, 15, -90},
          {-38.5, 21.45, -120},
          {-34.6, 26.25, -150},
          {-31, 27, 180}}},
        {{{17, -22, 0},
          {26.65, -29.25, 30},
          {39.4, -28.05, 60},
          {46, -22, 90},
          {52.35, -12.4, 120},
          {54.3, -1, 150},
          {52, 9, 180}}},
    }};
    AnimationLayerSet set;
    for (size_t layer = 0; layer < arcs.size(); ++layer) {
        Builder list;
        for (size_t step = 0; step < stars.size(); ++step) {
            const Place& p = arcs[layer][step];
            list.add(1, stars[step], p.x, p.y, 1, p.rotation);
            // The third star's fifth step ends a hair further right.
            const double secondX = (layer == 2 && step == 4) ? 52.355 : p.x;
            // A star's two entries are added one by one so that the second can have its own x.
            list.add(1, stars[step], secondX, p.y, 1, p.rotation);
        }
        // Seven stars at two entries make 14, and 8 blanks bring the layer to 22.
        set.push_back(list.empty(8).build());
    }

    struct Line {
        char color;
        uint32_t start;
        double x, y0;
    };
    static constexpr std::array<Line, 7> kLines = {{{'Y', 0, -8, -16},
                                                    {'Y', 1, 15, -11},
                                                    {'W', 2, 21, -3},
                                                    {'Y', 3, -2, -9},
                                                    {'W', 4, 8, -8},
                                                    {'Y', 4, 20, -13},
                                                    {'W', 5, -15, -8}}};
    // Read with the same index as kRise, so both need the same number of values.
    static constexpr std::array<int, 8> kPictureNo = {1, 2, 3, 4, 4, 3, 2, 1};
    static constexpr std::array<double, 8> kRise = {0, 2, 12, 22, 24, 38, 46, 50};
    for (const Line& line : kLines) {
        Builder list;
        list.empty(line.start);
        for (size_t step = 0; step < kPictureNo.size(); ++step) {
            // Starting from a std::string matters: adding a char to a bare literal would only
            // shift a pointer.
            auto picture = getBitmapData(std::string("IMG_GROW_EFFECT_LINE_") + line.color + "_" +
                                         std::to_string(kPictureNo[step]));
            list.add(2, picture, line.x, line.y0 - kRise[step]);
        }
        // Eight pictures at two entries take 16, so a start of 5 leaves 1 blank to reach 22. The
        // subtraction is unsigned: a start above 6 would wrap to a huge count.
        set.push_back(list.empty(22 - 16 - line.start).build());
    }
    _growEffect = layers(std::move(set));
}

void AnimationDataMaster::createFieldLists() {
    const auto grass = [this](int step) { return getBitmapData("IMG_GRASS_" + std::to_string(step)); };
    _grass = Builder()
                 .add(2, grass(1), -21, -20)
                 .add(2, grass(2), -21, -20)
                 .add(3, grass(3), -21, -20)
                 .add(3, grass(4), -21, -20)
                 .build();

    // Lying still, then a quick rise, a hover and a climb out of sight.
    static constexpr std::array<double, 32> kRise = {
        -21.4, -34.7, -40.95, -45.15, -47.9, -49.25, -49.95, -50.5,  -50.95, -51.3,  -51.65,
        -51.9, -52.1, -52.3,  -52.4,  -52.5, -52.6,  -52.65, -52.65, -52.65, -52.65, -52.65,
        -52.6, -52.5, -52.4,  -52.3,  -56.8, -61.3,  -65.8,  -70.3,  -74.8,  -79.3};
    const auto stone = getBitmapData("IMG_RAINBOW_STONE");
    Builder disappear;
    disappear.add(1, stone, -13, -13);
    // These values are used directly as y, not subtracted as in createGrowEffect. With the resting
    // entry before and the blank after, 32 steps give 34 entries.
    for (double y : kRise) disappear.add(1, stone, -13, y);
    _rainbowStoneDisappear = disappear.empty(1).build();
    _rainbowStoneMinimum = Builder()
                               .add(4, getBitmapData("IMG_RAINOW_STONE_MIN_1"), -18, -18)
                               .add(4, getBitmapData("IMG_RAINOW_STONE_MIN_2"), -18, -18)
                               .build();

    const auto train = [this](int step) { return getBitmapData("IMG_E_TRAIN_" + std::to_string(step)); };
    _eTrainRun = Builder().add(8, train(1), 0, 0).build();
    _eTrainOpen = Builder()
                      .add(3, train(1), 0, 0)
                      .add(3, train(2), 0, 0)
                      .add(3, train(3), 0, 0)
                      .add(3, train(4), 0, 0)
                      .build();
    // The opening pictures in reverse, so closing begins where opening ended and finishes on the
    // picture shown while running.
    _eTrainClose = Builder()
                       .add(3, train(4), 0, 0)
                       .add(3, train(3), 0, 0)
                       .add(3, train(2), 0, 0)
                       .add(3, train(1), 0, 0)
                       .build();
}

}  // namespace tovinka::data
