/*
 * Builds the wool and ball animations once, at construction, and hands them out as sets of layers.
 * Lists that depend on the sheep are kept in maps by variety, ball lists in maps by color, and the
 * loose wool lists are single ones shared by all of them. The woolStay to woolBallHide methods
 * only combine finished lists, in drawing order, into a new set. Since layers start together, the
 * lists of one hide or show set are cut to the same number of frames, with blank frames as
 * padding.
 */
#include "data/AnimationDataMaster.h"

#include <array>

#include "data/AnimationFrameListBuilder.h"
#include "data/Master/SheepMaster.h"
#include "lib/IFPictureSource.h"
#include "platform/core/Log.h"

namespace tovinka::data {

using Builder = AnimationFrameListBuilder;

AnimationDataMaster::AnimationDataMaster(lib::IFPictureSource& bitmapDataMaster,
                                         const Master::SheepMaster& sheep)
    : bitmapDataMaster(bitmapDataMaster) {
    // Sheep numbers start at 1 and include MAX_SHEEP_NO. Sheep that share a variety write the same
    // key again, which replaces the list and adds no entry.
    for (uint32_t no = 1; no <= Master::SheepMaster::MAX_SHEEP_NO; ++no) {
        const std::string& variety = sheep.variety(no);
        const auto set = bitmapDataMaster.sheepImagesOf(variety);
        if (!set) {
            platform::Log::write("AnimationDataMaster: no sheep frame set for variety \"" + variety +
                                 "\" of sheep " + std::to_string(no) + "; its wool has no animation");
            // The variety then has no key in the maps, so find gives a null list and the sheep's
            // own layer stays empty while the shared wool layers are still drawn.
            continue;
        }
        createSheepWoolLists(set->sheepWool, variety);
    }
    for (const auto& color : Master::SheepMaster::baseColors) createBallLists(color);
    createWoolLayers();
    createBallTopLayers();
    createProductSets();
    createEffectSets();
    createGrowEffect();
    createFieldLists();
}

lib::PicturePtr AnimationDataMaster::getBitmapData(const std::string& linkage) {
    return bitmapDataMaster.getBitmapData(linkage);
}

// Returns a reference, so the miss case needs an object that outlives the call: the static null
// pointer. Looking up with find, not operator[], keeps a miss from adding an entry.
const AnimationFrameListPtr& AnimationDataMaster::find(const ListsByKey& lists, const std::string& key) {
    static const AnimationFrameListPtr none;
    auto found = lists.find(key);
    return found == lists.end() ? none : found->second;
}

void AnimationDataMaster::createSheepWoolLists(const lib::PicturePtr& wool, const std::string& variety) {
    // One list serves both standing and walking: 4 frames at y 7, then 4 at y 8. Its 8 frames
    // match the wool layers behind and in front, so the bob keeps time with their change of
    // picture.
    _sheepWoolStayAndWalk[variety] = Builder().add(4, wool, 0, 7).add(4, wool, 0, 8).build();
    // 3 + 3 + 2 + 2 + 2 + 1 makes 13 frames, the length of every other layer that woolHide
    // combines. Change one duration here and the others have to follow. The wool slides from x 0
    // to 12, shrinks to 0.85 and ends on a blank frame.
    _sheepWoolHide[variety] = Builder()
                                  .add(3, wool, 0, 6)
                                  .add(3, wool, 1, 7, 1, 5)
                                  .add(2, wool, 4, 7, 1, 5)
                                  .add(2, wool, 8, 10, 0.9, 5)
                                  .add(2, wool, 12, 11.5, 0.85, 5)
                                  .empty(1)
                                  .build();
}

void AnimationDataMaster::createBallLists(const std::string& color) {
    const auto& images = bitmapDataMaster.woolBallImagesOf(color);
    auto picture = [&](const char* key) { return images.at(key); };
    const auto base = picture("BASE");

    // A single frame: a resting ball doesn't move itself, and the only change comes from the wool
    // layer on top.
    _ballStay[color] = Builder().add(1, base, 0, 20).build();

    // 17 degrees a frame, then four slightly uneven steps that close the turn.
    static constexpr std::array<double, 21> kRollDegrees = {
        0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255, 272, 290, 308, 325.5, 343};
    // The list stops at 343 degrees, 17 short of a full turn, so going back to the first entry at
    // 0 continues the roll with an even step and no doubled frame.
    Builder roll;
    for (double degrees : kRollDegrees) roll.add(1, base, 0, 20, 1, degrees);
    _ballWalk[color] = roll.build();

    _ballWalkVerticalDown[color] = Builder()
                                       .add(3, picture("WALK_V_2"), 0, 20)
                                       .add(3, picture("WALK_V_3"), 0, 20)
                                       .add(3, picture("WALK_V_4"), 0, 20)
                                       .add(3, picture("WALK_V_5"), 0, 20)
                                       .add(3, picture("WALK_V_6"), 0, 20)
                                       .build();
    // The same five pictures as the downward walk in reverse order, so the ball turns the other
    // way. Both lists last 15 frames.
    _ballWalkVerticalUp[color] = Builder()
                                     .add(3, picture("WALK_V_6"), 0, 20)
                                     .add(3, picture("WALK_V_5"), 0, 20)
                                     .add(3, picture("WALK_V_4"), 0, 20)
                                     .add(3, picture("WALK_V_3"), 0, 20)
                                     .add(3, picture("WALK_V_2"), 0, 20)
                                     .build();
    // The ball comes in from x -33 and reaches its resting place, 0, 20, after 10 frames. It is
    // held there for 11 more, giving the wool on top time to appear; 21 frames in all, as in
    // _woolShowBallTop.
    _ballShow[color] = Builder()
                           .add(2, picture("SHOW_1"), -33, 0)
                           .add(2, picture("SHOW_2"), -26, -6)
                           .add(2, picture("SHOW_3"), -20, -11)
                           .add(2, picture("SHOW_3"), -10, -6)
                           .add(2, picture("SHOW_4"), -3, 9)
                           .add(11, picture("SHOW_4"), 0, 20)
                           .build();
    // Seven frames of rolling away at the walk's 17 degrees a frame, up to x 22, then 13 blank
    // ones while _ballHide2 plays.
    _ballHide1[color] = Builder()
                            .add(1, base, 0, 20, 1, 0)
                            .add(1, base, 3.5, 20, 1, 17)
                            .add(1, base, 7.3, 20, 1, 34)
                            .add(1, base, 11, 20, 1, 51)
                            .add(1, base, 14.5, 20, 1, 68)
                            .add(1, base, 18.5, 20, 1, 85)
                            .add(1, base, 22, 20, 1, 102)
                            .empty(13)
                            .build();
    // Takes over where the ball vanished: blank for the 7 rolling frames, then four pictures at x
    // 22. 7 + 8 + 5 gives the same 20 frames as _ballHide1.
    _ballHide2[color] = Builder()
                            .empty(7)
                            .add(2, picture("HIDE_1"), 22, 3)
                            .add(2, picture("HIDE_2"), 22, 3)
                            .add(2, picture("HIDE_3"), 22, 3)
                            .add(2, picture("HIDE_4"), 22, 3)
                            .empty(5)
                            .build();
}

void AnimationDataMaster::createWoolLayers() {
    const auto stay1 = getBitmapData("IMG_WOOL_STAY_1");
    const auto stay2 = getBitmapData("IMG_WOOL_STAY_2");
    const auto walk2 = getBitmapData("IMG_WOOL_WALK_2");
    // Back and front layers use the same pictures at the same moments and differ only in y, -17
    // against 23, so the sheep's own wool can be drawn between them.
    _woolStayBack = Builder().add(4, stay1, 0, -17).add(4, stay2, 0, -17).build();
    _woolStayFront = Builder().add(4, stay1, 0, 23).add(4, stay2, 0, 23).build();
    _woolWalkBack = Builder().add(4, stay1, 0, -17).add(4, walk2, 0, -17).build();
    _woolWalkFront = Builder().add(4, stay1, 0, 23).add(4, walk2, 0, 23).build();
    // Durations, scales and rotations repeat those of _sheepWoolHide step by step, so all the wool
    // tilts and shrinks together; only the positions differ.
    _woolHideBack = Builder()
                        .add(3, stay1, 0, -17)
                        .add(3, walk2, 0, -17, 1, 5)
                        .add(2, stay1, 3, -17, 1, 5)
                        .add(2, walk2, 6, -14, 0.9, 5)
                        .add(2, walk2, 12, -12, 0.85, 5)
                        .empty(1)
                        .build();
    _woolHideFront = Builder()
                         .add(3, stay1, 0, 23)
                         .add(3, walk2, 0, 21.65, 1, 5)
                         .add(2, stay1, 3, 21.65, 1, 5)
                         .add(2, walk2, 6, 21.65, 0.9, 5)
                         .add(2, walk2, 12, 23.65, 0.85, 5)
                         .empty(1)
                         .build();

    const auto pop1 = getBitmapData("IMG_POP_WOOL_1");
    const auto pop2 = getBitmapData("IMG_POP_WOOL_2");
    const auto pop3 = getBitmapData("IMG_POP_WOOL_3");
    // Three loose tufts with their own paths, each going through pop1, pop2 and pop3. The 2 blank
    // frames at the start hold them back until the hiding is under way, and 2 + 10 + 1 keeps to
    // the 13 frames of the set.
    _popWool1 = Builder()
                    .empty(2)
                    .add(2, pop1, -36.4, -3.75, 1, 18.2)
                    .add(2, pop1, -40, -5, 1, 18.2)
                    .add(2, pop2, -41.5, -6.5, 1, 18.2)
                    .add(2, pop3, -45.5, -6.5, 1, 18.2)
                    .add(2, pop3, -49, -6.5, 1, 18.2)
                    .empty(1)
                    .build();
    _popWool2 = Builder()
                    .empty(2)
                    .add(2, pop1, -21, -32)
                    .add(2, pop1, -26, -35)
                    .add(2, pop2, -31, -37)
                    .add(2, pop3, -38, -38)
                    .add(2, pop3, -42, -42)
                    .empty(1)
                    .build();
    // Starts one frame later than the other two tufts; its last picture is therefore shown for 1
    // frame instead of 2, and the total is still 13.
    _popWool3 = Builder()
                    .empty(3)
                    .add(2, pop1, 4, 7)
                    .add(2, pop1, -2, 7)
                    .add(2, pop2, -7, 8)
                    .add(2, pop3, -10, 8)
                    .add(1, pop3, -13, 10)
                    .empty(1)
                    .build();
}

void AnimationDataMaster::createBallTopLayers() {
    const auto stay1 = getBitmapData("IMG_WOOL_STAY_1");
    const auto stay2 = getBitmapData("IMG_WOOL_STAY_2");
    const auto stay3 = getBitmapData("IMG_WOOL_STAY_3");
    const auto walk2 = getBitmapData("IMG_WOOL_WALK_2");
    // Stay1 and stay2 take turns, but every third time stay3 stands in for stay2, which makes a
    // cycle of 24 frames.
    _woolStayBallTop = Builder()
                           .add(4, stay1, 0, -17)
                           .add(4, stay2, 0, -17)
                           .add(4, stay1, 0, -17)
                           .add(4, stay2, 0, -17)
                           .add(4, stay1, 0, -17)
                           .add(4, stay3, 0, -17)
                           .build();
    // Sways from x -3 at -10 degrees to x 3 at 10 degrees, passing the middle each way. Its 16
    // frames don't match the 21 of the roll or the 15 of the vertical walks, so here the layers of
    // a set differ in length.
    _woolWalkBallTop = Builder()
                           .add(4, stay1, -3, -17, 1, -10)
                           .add(4, walk2, 0, -17)
                           .add(4, stay1, 3, -17, 1, 10)
                           .add(4, walk2, 0, -17)
                           .build();
    // Blank for 12 frames, 2 more than the ball needs to settle. The wool then goes from y 4 past
    // its place to -24 and ends at -17, where _woolStayBallTop has it.
    _woolShowBallTop = Builder()
                           .empty(12)
                           .add(2, stay1, 0, 4)
                           .add(2, stay1, 0, -7)
                           .add(2, stay1, 0, -18)
                           .add(2, stay1, 0, -24)
                           .add(1, stay1, 0, -17)
                           .build();
    // Uses the same x values as _ballHide1, frame by frame, so the wool stays on the ball as it
    // rolls off. It doesn't rotate with it, and both go blank after frame 7.
    _woolHideBallTop = Builder()
                           .add(1, stay1, 0, -17)
                           .add(1, stay1, 3.5, -17)
                           .add(1, stay1, 7.3, -17)
                           .add(1, walk2, 11, -17)
                           .add(1, walk2, 14.5, -17)
                           .add(1, walk2, 18.5, -17)
                           .add(1, walk2, 22, -17)
                           .empty(13)
                           .build();
}

// Each call makes a new set that shares the frame lists, so a caller can change the slots of its
// own set without affecting another one. An unknown variety leaves the middle slot null.
std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolStay(const std::string& variety) const {
    return std::make_shared<AnimationLayerSet>(
        AnimationLayerSet{_woolStayBack, find(_sheepWoolStayAndWalk, variety), _woolStayFront});
}

std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolWalk(const std::string& variety) const {
    return std::make_shared<AnimationLayerSet>(
        AnimationLayerSet{_woolWalkBack, find(_sheepWoolStayAndWalk, variety), _woolWalkFront});
}

// The order decides what covers what: two tufts lie behind all the wool, the sheep's wool sits
// between its back and front layers, and the third tuft is drawn over everything.
std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolHide(const std::string& variety) const {
    return std::make_shared<AnimationLayerSet>(AnimationLayerSet{
        _popWool1, _popWool2, _woolHideBack, find(_sheepWoolHide, variety), _woolHideFront, _popWool3});
}

std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolBallStay(const std::string& color) const {
    return std::make_shared<AnimationLayerSet>(AnimationLayerSet{_woolStayBallTop, find(_ballStay, color)});
}

std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolBallWalk(const std::string& color) const {
    return std::make_shared<AnimationLayerSet>(AnimationLayerSet{_woolWalkBallTop, find(_ballWalk, color)});
}

std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolBallWalkVerticalDown(
    const std::string& color) const {
    return std::make_shared<AnimationLayerSet>(
        AnimationLayerSet{_woolWalkBallTop, find(_ballWalkVerticalDown, color)});
}

std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolBallWalkVerticalUp(
    const std::string& color) const {
    return std::make_shared<AnimationLayerSet>(
        AnimationLayerSet{_woolWalkBallTop, find(_ballWalkVerticalUp, color)});
}

std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolBallShow(const std::string& color) const {
    return std::make_shared<AnimationLayerSet>(AnimationLayerSet{_woolShowBallTop, find(_ballShow, color)});
}

// The pictures that follow the vanished ball come last. They share no visible frame with the other
// two layers: those end with frame 7, and these begin with frame 8.
std::shared_ptr<AnimationLayerSet> AnimationDataMaster::woolBallHide(const std::string& color) const {
    return std::make_shared<AnimationLayerSet>(
        AnimationLayerSet{_woolHideBallTop, find(_ballHide1, color), find(_ballHide2, color)});
}

}  // namespace tovinka::data
