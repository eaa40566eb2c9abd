/*
 * Checks how the common base classes release what they hold and how their helpers treat clips. An
 * owner collects entries in its dispose bag, and disposing it runs through them: clips get their
 * own dispose, are stopped and emptied, while other objects only lose the bag's reference. The
 * test types record what happened to them, and playing clips parked on frame 3 make stopping and
 * rewinding tell apart. The later tests cover stopping nested clips, switching input and hiding,
 * including null arguments and calls after disposal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/BaseClass.h"
#include "common/ClipCommon.h"
#include "common/SpriteCommon.h"
#include "interfaces/IFMyEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/display/ClipTimeline.h"

namespace tovinka::common {
namespace {

using platform::MovieClip;
using platform::Sprite;

// The timeline is built once and shared, which works because the clips only get it as const.
std::shared_ptr<const platform::ClipTimeline> fiveFrames() {
    static const auto timeline = [] {
        auto t = std::make_shared<platform::ClipTimeline>();
        t->totalFrames = 5;
        return t;
    }();
    return timeline;
}

// A playing five-frame clip standing on frame 3.
template <typename T = MovieClip>
std::shared_ptr<T> playingClip() {
    auto clip = std::make_shared<T>();
    clip->setTimeline(fiveFrames());
    clip->gotoAndPlay(3);
    return clip;
}

// Something disposable that is not a clip, like a provider or a kinetic scroll.
struct Provider : interfaces::IFDisposable {
    void dispose() override { disposed = true; }
    bool disposed = false;
};

// A disposable clip that records what it looked like when its dispose ran.
struct Child : MovieClip, interfaces::IFDisposable {
    // The state is noted at the moment of the call, since the bag stops and empties the clip
    // afterwards and the order could not be seen later.
    void dispose() override {
        disposedWhilePlaying = isPlaying();
        childrenAtDispose = numChildren();
        ++disposeCount;
    }
    bool disposedWhilePlaying = false;
    int childrenAtDispose = -1;
    int disposeCount = 0;
};

// A clip that is also an event receiver, used to see which of its two sides decides how the bag
// treats it.
struct Receiver : MovieClip, interfaces::IFMyEventReceiver {
    void pushEventTrigger(const std::string&, bool) override {}
};

// An owner that adds what the test gives it.
template <typename Base>
struct Owner : Base {
    using Base::addToDisposeBag;
    using Base::disposeBag;
};

TEST(DisposeBagTest, ClipsAreDisposedStoppedAndEmptiedOthersOnlyDropped) {
    auto owner = std::make_shared<Owner<ClipCommon>>();
    auto child = playingClip<Child>();
    auto grandchild = playingClip();
    auto deeper = playingClip();
    // Three levels deep, to tell stopping, which reaches all descendants, from emptying, which
    // affects only the clip in the bag.
    grandchild->addChild(deeper);
    child->addChild(grandchild);
    owner->addChild(child);
    auto provider = std::make_shared<Provider>();
    auto model = std::make_shared<std::vector<int>>(3, 1);

    EXPECT_EQ(owner->disposeBag().size(), 1u) << "the button list is the first entry";
    owner->addToDisposeBag({provider, child, nullptr, model});
    // The null entry is kept as well: one entry from the base class plus the four added make five.
    EXPECT_EQ(owner->disposeBag().size(), 5u);
    platform::Log::clearHistory();
    owner->dispose();

    // Being disposable is not enough. The provider is no clip, so the bag lets go of it without
    // calling its dispose.
    EXPECT_FALSE(provider->disposed);
    EXPECT_EQ(provider.use_count(), 1) << "the bag dropped its reference";
    EXPECT_EQ(model.use_count(), 1);
    // Called once although the child is both in the bag and a display child of the owner. Leaving
    // the display list does not dispose it again.
    EXPECT_EQ(child->disposeCount, 1);
    EXPECT_TRUE(child->disposedWhilePlaying) << "disposed before it is stopped";
    EXPECT_EQ(child->childrenAtDispose, 1);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_FALSE(deeper->isPlaying());
    EXPECT_EQ(child->numChildren(), 0);
    EXPECT_EQ(grandchild->numChildren(), 1) << "only the bag's clip is emptied";
    EXPECT_EQ(owner->numChildren(), 0);
    EXPECT_TRUE(owner->disposeBag().isNull());
    EXPECT_TRUE(platform::Log::contains("Owner<tovinka::common::ClipCommon>.dispose()"));
    EXPECT_TRUE(platform::Log::contains("Owner<tovinka::common::ClipCommon>.disposeObjects()"));
}

TEST(DisposeBagTest, BagClipStaysInItsParent) {
    auto owner = std::make_shared<Owner<BaseClass>>();
    auto parent = std::make_shared<Sprite>();
    auto clip = playingClip();
    clip->addChild(std::make_shared<Sprite>());
    parent->addChild(clip);
    owner->addToDisposeBag({clip});
    owner->dispose();
    // The bag empties the clip's own children but does not detach the clip from a parent that the
    // owner has nothing to do with.
    EXPECT_EQ(clip->parent(), parent.get());
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(DisposeBagTest, BagHoldsValuesNotFields) {
    auto owner = std::make_shared<Owner<ClipCommon>>();
    std::shared_ptr<MovieClip> frame;  // assigned after it was added
    auto replaced = playingClip();
    std::shared_ptr<MovieClip> field = replaced;
    // The entries copy the pointers as they are now: a null for `frame` and the clip of `replaced`
    // for `field`. Assigning the variables later does not change the bag, so a member has to be
    // added after it has its value.
    owner->addToDisposeBag({frame, field});
    frame = playingClip();
    field = playingClip();
    owner->dispose();
    EXPECT_TRUE(frame->isPlaying());
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(replaced->isPlaying());
}

TEST(DisposeBagTest, EventReceiversAreOnlyDroppedByTheDisplayBases) {
    auto sprite = std::make_shared<Owner<SpriteCommon>>();
    auto model = std::make_shared<Owner<BaseClass>>();
    auto keptByDisplayBase = playingClip<Receiver>();
    auto treatedByModel = playingClip<Receiver>();
    EXPECT_EQ(sprite->disposeBag().size(), 1u) << "the origin point is the first entry";
    EXPECT_EQ(model->disposeBag().size(), 0u);
    // The same kind of object goes into two owners. The display base checks for an event receiver
    // first and merely drops it, while BaseClass sees a clip and stops it.
    sprite->addToDisposeBag({keptByDisplayBase});
    model->addToDisposeBag({treatedByModel});
    sprite->dispose();
    model->dispose();
    EXPECT_TRUE(keptByDisplayBase->isPlaying());
    EXPECT_FALSE(treatedByModel->isPlaying());
}

TEST(DisposeBagTest, SecondDisposeAndLateAdditions) {
    auto owner = std::make_shared<Owner<ClipCommon>>();
    auto clip = playingClip<Child>();
    // Added twice on purpose: the bag does not look for duplicates, so the clip's dispose runs
    // once per entry and must cope with that.
    owner->addToDisposeBag({clip, clip});
    owner->dispose();
    EXPECT_EQ(clip->disposeCount, 2) << "duplicates stay in the bag";
    owner->addChild(std::make_shared<Sprite>());
    platform::Log::clearHistory();
    // The bag is gone after the first dispose, so a late entry is refused with a log line.
    owner->addToDisposeBag({playingClip()});
    EXPECT_TRUE(platform::Log::contains("already disposed"));
    // A second dispose finds no bag to work through, which leaves the clip's count at 2, yet it
    // still removes children added since.
    owner->dispose();
    EXPECT_EQ(clip->disposeCount, 2);
    EXPECT_EQ(owner->numChildren(), 0);
}

TEST(DisposeBagTest, RawEntriesAreTreatedWithoutOwnership) {
    auto owner = std::make_shared<Owner<BaseClass>>();
    Provider provider;
    auto clip = playingClip();
    // Raw pointers do not keep their objects alive, so these must outlive the owner's dispose. The
    // rules are the same as for shared entries: the clip is stopped and the provider is not
    // disposed.
    owner->addToDisposeBag({&provider, clip.get()});
    owner->dispose();
    EXPECT_FALSE(provider.disposed);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(DisposeBagTest, DisposeObjectsOnAGivenList) {
    Owner<ClipCommon> owner;
    auto clip = playingClip();
    std::vector<DisposeBagEntry> list{clip, nullptr};
    // The given list is treated like a bag and its entries are set to null, while the owner's own
    // bag stays usable.
    owner.disposeObjects(list);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(list[0].isNull());
    EXPECT_FALSE(owner.disposeBag().isNull());
}

TEST(StopAllClipsTest, FlagRewindsDirectChildClipsOnly) {
    ClipCommon helper;
    auto root = playingClip();
    auto direct = playingClip();
    auto deep = playingClip();
    auto box = std::make_shared<Sprite>();
    auto boxed = playingClip();
    direct->addChild(deep);
    box->addChild(boxed);
    root->addChild(direct);
    root->addChild(box);

    // With the flag set, direct child clips go back to frame 1. The root and deeper clips stop
    // where they are, on frame 3. The walk goes from clip to clip, so a plain Sprite in between
    // ends it and the clip inside keeps playing.
    helper.stopAllClipsWithChildren(root.get(), true);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_FALSE(direct->isPlaying());
    EXPECT_EQ(direct->currentFrame(), 1);
    EXPECT_FALSE(deep->isPlaying());
    EXPECT_EQ(deep->currentFrame(), 3);
    EXPECT_TRUE(boxed->isPlaying()) << "clips inside plain containers are not reached";
    helper.stopAllClipsWithChildren(nullptr, true);
}

TEST(ClipCommonTest, RemoveChildDontReviveLeavesAnEmptyInvisibleClip) {
    ClipCommon helper;
    auto parent = std::make_shared<Sprite>();
    auto clip = playingClip();
    auto inner = playingClip();
    clip->addChild(inner);
    parent->addChild(clip);
    // The clip keeps its place in the parent and is only hidden, stopped inside and emptied. Code
    // that expects it at its index still finds it there.
    helper.removeChildDontRevive(clip.get());
    EXPECT_EQ(clip->parent(), parent.get());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_FALSE(inner->isPlaying());
    helper.removeChildDontRevive(nullptr);
}

// Makes the inherited helpers callable from the test.
struct Popup : ClipCommon {
    using ClipCommon::disableTapObject;
    using ClipCommon::enableTapObject;
    using ClipCommon::hideObject;
};

TEST(ClipCommonTest, InputSwitchesAndButtons) {
    auto popup = std::make_shared<Popup>();
    // The argument says whether the children are included. With false their switch stays as it
    // was, so enabling the clip alone later leaves the children disabled.
    popup->disableTap(false);
    EXPECT_FALSE(popup->mouseEnabled());
    EXPECT_TRUE(popup->mouseChildren());
    popup->disableTap();
    EXPECT_FALSE(popup->mouseChildren());
    popup->enableTap(false);
    EXPECT_TRUE(popup->mouseEnabled());
    EXPECT_FALSE(popup->mouseChildren());

    auto ok = std::make_shared<MovieClip>();
    // A null and a repeated button are both accepted, so callers need not filter their list.
    popup->registerButtons({ok, nullptr, ok});
    popup->disableButtons();
    EXPECT_FALSE(ok->mouseEnabled());
    EXPECT_FALSE(ok->mouseChildren());
    popup->enableButtons();
    EXPECT_TRUE(ok->mouseEnabled());
    EXPECT_TRUE(ok->mouseChildren());
    popup->dispose();
    popup->disableButtons();
    EXPECT_FALSE(ok->mouseEnabled()) << "the bag drops its list entry without emptying the list";

    auto shown = std::make_shared<Sprite>();
    // Hiding works through alpha alone. The object stays visible in the display sense, so code
    // that tests visible() does not notice it.
    popup->hideObject(shown.get());
    EXPECT_EQ(shown->alpha(), 0);
    EXPECT_TRUE(shown->visible());
    popup->enableTapObject(nullptr);
    popup->disableTapObject(nullptr);
    popup->hideObject(nullptr);
}

TEST(ClipCommonTest, GlobalPointIsTheStagePositionOfTheOrigin) {
    auto parent = std::make_shared<Sprite>();
    auto clip = std::make_shared<SpriteCommon>();
    parent->setX(100);
    parent->setScaleX(2);
    clip->setX(10);
    clip->setY(20);
    parent->addChild(clip);
    // The parent's scale applies to the child's offset: 100 + 10 * 2 gives 120 across. Down the
    // screen the parent has neither offset nor scale, so 20 stays 20.
    const auto p = clip->globalPoint();
    EXPECT_DOUBLE_EQ(p.x, 120);
    EXPECT_DOUBLE_EQ(p.y, 20);
}

}  // namespace
}  // namespace tovinka::common
