/*
 * Stores finished frame lists and layer sets, so that sprites never have to build frames
 * themselves. The private create methods fill the members with pictures fetched through
 * getBitmapData, and the const accessors only read them. Accessors with a key look up a variety or
 * a colour; those without one return a reference to a stored pointer. Code that may outlive this
 * object has to copy that pointer, because the reference ends with the object.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "data/AnimationData.h"

namespace tovinka::lib {
class IFPictureSource;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::data {

// Every frame-by-frame animation of the field, built once from the bitmap cache's pictures and shared
// read-only by every sprite that plays it: wool, yarn-ball and product tokens, grass, the rainbow stone,
// the electric wool train and the effects over sheep.
class AnimationDataMaster {
public:
    using ListsByKey = std::unordered_map<std::string, AnimationFrameListPtr>;

    // Builds every table; pictures come from the cache, varieties and colours from the sheep master.
    AnimationDataMaster(lib::IFPictureSource& bitmapDataMaster, const Master::SheepMaster& sheep);

    // Sets for one variety or colour: a new outer list whose slots are the stored lists (null when the
    // key has none).
    std::shared_ptr<AnimationLayerSet> woolStay(const std::string& variety) const;
    // The outer list isn't const, so a caller may replace or drop slots in its own copy, while the
    // frames behind them stay shared.
    std::shared_ptr<AnimationLayerSet> woolWalk(const std::string& variety) const;
    std::shared_ptr<AnimationLayerSet> woolHide(const std::string& variety) const;
    // Keys from here on are colours, not varieties; both are plain strings, so the compiler won't
    // notice one passed for the other.
    std::shared_ptr<AnimationLayerSet> woolBallStay(const std::string& color) const;
    std::shared_ptr<AnimationLayerSet> woolBallWalk(const std::string& color) const;
    std::shared_ptr<AnimationLayerSet> woolBallWalkVerticalDown(const std::string& color) const;
    std::shared_ptr<AnimationLayerSet> woolBallWalkVerticalUp(const std::string& color) const;
    std::shared_ptr<AnimationLayerSet> woolBallShow(const std::string& color) const;
    std::shared_ptr<AnimationLayerSet> woolBallHide(const std::string& color) const;

    // The stored product sets, one layer each.
    const AnimationLayerSetPtr& woolSocksWalk() const { return _woolSocksWalk; }
    const AnimationLayerSetPtr& woolGlovesWalk() const { return _woolGlovesWalk; }
    const AnimationLayerSetPtr& woolMufflerWalk() const { return _woolMufflerWalk; }
    const AnimationLayerSetPtr& woolSweaterWalk() const { return _woolSweaterWalk; }
    const AnimationLayerSetPtr& woolHatWalk() const { return _woolHatWalk; }
    const AnimationLayerSetPtr& woolCardiganWalk() const { return _woolCardiganWalk; }
    const AnimationLayerSetPtr& woolTieWalk() const { return _woolTieWalk; }
    const AnimationLayerSetPtr& woolBagWalk() const { return _woolBagWalk; }
    const AnimationLayerSetPtr& woolCoatWalk() const { return _woolCoatWalk; }
    const AnimationLayerSetPtr& woolHatWalkV() const { return _woolHatWalkV; }
    const AnimationLayerSetPtr& woolCardiganWalkV() const { return _woolCardiganWalkV; }
    const AnimationLayerSetPtr& woolTieWalkV() const { return _woolTieWalkV; }
    const AnimationLayerSetPtr& woolBagWalkV() const { return _woolBagWalkV; }
    const AnimationLayerSetPtr& woolCoatWalkV() const { return _woolCoatWalkV; }
    const AnimationLayerSetPtr& woolHatWalk2() const { return _woolHatWalk2; }
    const AnimationLayerSetPtr& woolCardiganWalk2() const { return _woolCardiganWalk2; }
    const AnimationLayerSetPtr& woolTieWalk2() const { return _woolTieWalk2; }
    const AnimationLayerSetPtr& woolBagWalk2() const { return _woolBagWalk2; }
    const AnimationLayerSetPtr& woolCoatWalk2() const { return _woolCoatWalk2; }
    // The hiding sets close with an empty entry, so the token is gone from view once the list has
    // run through.
    const AnimationLayerSetPtr& woolHatHide() const { return _woolHatHide; }
    const AnimationLayerSetPtr& woolCardiganHide() const { return _woolCardiganHide; }
    const AnimationLayerSetPtr& woolTieHide() const { return _woolTieHide; }
    const AnimationLayerSetPtr& woolBagHide() const { return _woolBagHide; }
    const AnimationLayerSetPtr& woolCoatHide() const { return _woolCoatHide; }

    // The effect sets.
    const AnimationLayerSetPtr& bleatEffect1() const { return _bleatEffect1; }
    const AnimationLayerSetPtr& bleatEffect2() const { return _bleatEffect2; }
    const AnimationLayerSetPtr& bleatEffect3() const { return _bleatEffect3; }
    const AnimationLayerSetPtr& landOnEffect() const { return _landOnEffect; }
    const AnimationLayerSetPtr& growEffect() const { return _growEffect; }

    // Single-layer animations.
    const AnimationFrameListPtr& grass() const { return _grass; }
    const AnimationFrameListPtr& rainbowStoneDisappear() const { return _rainbowStoneDisappear; }
    const AnimationFrameListPtr& rainbowStoneMinimum() const { return _rainbowStoneMinimum; }
    const AnimationFrameListPtr& eTrainRun() const { return _eTrainRun; }
    const AnimationFrameListPtr& eTrainOpen() const { return _eTrainOpen; }
    const AnimationFrameListPtr& eTrainClose() const { return _eTrainClose; }

private:
    // Not const, so the const accessors can't fetch pictures; fetching belongs to the building
    // stage.
    lib::PicturePtr getBitmapData(const std::string& linkage);
    void createSheepWoolLists(const lib::PicturePtr& wool, const std::string& variety);
    void createBallLists(const std::string& color);
    void createWoolLayers();
    void createBallTopLayers();
    void createProductSets();
    void createEffectSets();
    void createGrowEffect();
    void createFieldLists();
    AnimationLayerSetPtr walkSet(const std::string& first, const std::string& second);
    // Gives a reference, so a missing key needs a null pointer that lives on after the call; a
    // temporary would dangle.
    static const AnimationFrameListPtr& find(const ListsByKey& lists, const std::string& key);

    // Not owned: the picture source must live as long as getBitmapData can still be called. A
    // reference member also rules out assigning one master to another.
    lib::IFPictureSource& bitmapDataMaster;

    AnimationFrameListPtr _woolStayBack, _woolStayFront, _woolWalkBack, _woolWalkFront;
    AnimationFrameListPtr _woolHideBack, _woolHideFront, _popWool1, _popWool2, _popWool3;
    AnimationFrameListPtr _woolStayBallTop, _woolWalkBallTop, _woolShowBallTop, _woolHideBallTop;
    // The maps hold shared pointers, so a list copied out of them keeps its frames even if the map
    // goes.
    ListsByKey _sheepWoolStayAndWalk, _sheepWoolHide;
    ListsByKey _ballStay, _ballWalk, _ballWalkVerticalDown, _ballWalkVerticalUp, _ballShow, _ballHide1,
        _ballHide2;

    // The walking sets, down to the Walk2 group, all come from walkSet: they have eight entries
    // each and differ in their pictures only.
    AnimationLayerSetPtr _woolSocksWalk, _woolGlovesWalk, _woolMufflerWalk, _woolSweaterWalk;
    AnimationLayerSetPtr _woolHatWalk, _woolCardiganWalk, _woolTieWalk, _woolBagWalk, _woolCoatWalk;
    AnimationLayerSetPtr _woolHatWalkV, _woolCardiganWalkV, _woolTieWalkV, _woolBagWalkV, _woolCoatWalkV;
    AnimationLayerSetPtr _woolHatWalk2, _woolCardiganWalk2, _woolTieWalk2, _woolBagWalk2, _woolCoatWalk2;
    // Lengths differ by product: 26 entries for the hat, 13 for cardigan, bag and coat, 11 for the
    // tie, counting the closing empty entry.
    AnimationLayerSetPtr _woolHatHide, _woolCardiganHide, _woolTieHide, _woolBagHide, _woolCoatHide;

    // The bleat and landing sets run for 13 entries and the grow set for 22.
    AnimationLayerSetPtr _bleatEffect1, _bleatEffect2, _bleatEffect3, _landOnEffect, _growEffect;

    // Plain lists rather than sets: 10 entries for the grass, 34 for the disappearing stone, 8 for
    // the small one.
    AnimationFrameListPtr _grass, _rainbowStoneDisappear, _rainbowStoneMinimum;
    AnimationFrameListPtr _eTrainRun, _eTrainOpen, _eTrainClose;
};

}  // namespace tovinka::data
