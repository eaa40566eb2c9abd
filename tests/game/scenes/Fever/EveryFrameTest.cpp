#include "scenes/Fever/EveryFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/art/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "support/ShellFixture.h"

namespace tovinka::testing {

namespace {

using platform::DisplayObject;
using platform::MovieClip;

// What a clip shows and will do: its frame and whether it plays, then each child's name, place, alpha
// and visibility, and the same of the children's own children.
std::string describe(const DisplayObject& object) {
    std::ostringstream out;
    out << object.name() << " at " << object.x() << "," << object.y() << " alpha " << object.alpha()
        << (object.visible() ? "" : " hidden");
    if (const auto* clip = dynamic_cast<const MovieClip*>(&object)) {
        out << " frame " << clip->currentFrame() << (clip->isPlaying() ? " playing" : " stopped");
    }
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object)) {
        out << " [";
        for (int i = 0; i < container->numChildren(); ++i) out << describe(*container->getChildAt(i)) << "; ";
        out << "]";
    }
    return out.str();
}

class EveryFrameTest : public ShellFixture {};

// Each clip is made twice and set to the same frame; one has every frame shown once. Both must then
// stand alike and, played on, stay alike frame by frame.
TEST_F(EveryFrameTest, AClipShownEveryFrameStandsAndPlaysOnAsOneThatWasNot) {
    struct Case {
        const char* symbol;
        int frame;
        bool playing;
    };
    for (Case c : {Case{"Fever_DashEffect", 3, true}, Case{"Fever_DashEffect", 1, false},
                   Case{"Fever_WoolPointNumber", 7, false}, Case{"Fever_DroppedWool", 3, true},
                   Case{"Fever_PoppingWoolMc", 2, true}, Case{"Fever_SheepMc_black", 13, false}}) {
        auto& art = platform::ArtLibrary::instance();
        std::shared_ptr<MovieClip> plain = art.createClip(c.symbol);
        std::shared_ptr<MovieClip> made = art.createClip(c.symbol);
        ASSERT_TRUE(plain && made) << c.symbol;
        for (const auto& clip : {plain, made}) {
            c.playing ? clip->gotoAndPlay(c.frame) : clip->gotoAndStop(c.frame);
        }
        scenes::Fever::EveryFrame::make(made.get());
        EXPECT_EQ(describe(*made), describe(*plain)) << c.symbol << " from frame " << c.frame;
        for (int tick = 0; tick < 2 * made->totalFrames(); ++tick) {
            plain->advanceFrame();
            made->advanceFrame();
            ASSERT_EQ(describe(*made), describe(*plain))
                << c.symbol << " from frame " << c.frame << ", tick " << tick;
        }
    }
}

}  // namespace
}  // namespace tovinka::testing
