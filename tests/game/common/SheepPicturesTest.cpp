/*
 * Checks that screens showing a sheep draw it from the same art as the farm, and that shared
 * pictures have no black at their corners. The first test runs a table of screens: a row's show
 * function returns the sheep clip inside its screen, lookAt finds the art look for the clip's
 * current frame, and that look is compared with the one farmLook finds for the farm's bitmap. The
 * clip's children are then inspected to see what is really displayed. Objects built by the rows
 * stay in cleanUp until the table is done, while the second test disposes its popups as it goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "data/SheepData.h"
#include "lib/BitmapDataMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureGame/CapturedListPop/CapturedListContent.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/Common/SharePop.h"
#include "scenes/Fever/Sheep.h"
#include "scenes/MainGame/NewSheepPop/NewSheepListContent.h"
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"
#include "scenes/MixRoom/SheepBall.h"
#include "support/PopupFixture.h"
#include "system/SceneController.h"

namespace tovinka::testing {
namespace {

// Every screen that shows a sheep draws that kind with the farm's own sheep picture.
class SheepPicturesTest : public PopupFixture {
protected:
    // Follows the names down from one child to the next. A missing child or a node that is not a
    // container gives null, and null stays null through the remaining names, so a wrong path ends
    // in the caller's null assertion and not in a crash.
    static std::shared_ptr<platform::DisplayObject> descend(std::shared_ptr<platform::DisplayObject> from,
                                                            std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto* container = dynamic_cast<platform::DisplayObjectContainer*>(from.get());
            from = container ? container->getChildByName(name) : nullptr;
        }
        return from;
    }

    const data::Master::SheepMaster& sheep() { return *main->master->sheep; }

    // The look a clip symbol is drawn with at a frame.
    static const platform::ArtLook& lookAt(const std::string& symbol, int frame) {
        // An unknown symbol is reported with ADD_FAILURE, because the fatal assertions need a
        // function returning void. The empty static look gives the caller a reference that stays
        // valid, so the test can go on.
        const platform::ArtSymbol* found = platform::ArtLibrary::instance().catalogue().find(symbol);
        static const platform::ArtLook none;
        if (!found) {
            ADD_FAILURE() << "no symbol " << symbol;
            return none;
        }
        // A look holds from its own frame until the next key. With looks keyed at 1 and 5, frame 4
        // makes upper_bound point at 5 and the step back gives the look of 1. A frame before the
        // first key falls back to the symbol's base look.
        auto it = found->frameLooks.upper_bound(frame);
        if (it == found->frameLooks.begin()) return found->look;
        return std::prev(it)->second;
    }
    // The look of a farm picture.
    static const platform::ArtLook& farmLook(const lib::PicturePtr& picture) {
        // The bitmap's linkage serves as its symbol name in the catalogue. Only the base look is
        // read, as a farm picture has no frame to choose by.
        const platform::ArtSymbol* found = platform::ArtLibrary::instance().catalogue().find(picture->linkage());
        static const platform::ArtLook none;
        if (!found) ADD_FAILURE() << "no symbol " << picture->linkage();
        return found ? found->look : none;
    }

    // Each entry holds a shared pointer to a popup, row, ball or sheep, which keeps it alive while
    // its clip is examined.
    std::vector<std::function<void()>> cleanUp;
};

TEST_F(SheepPicturesTest, EveryScreenDrawsTheKindWithTheFarmsPicture) {
    using Picked = std::function<lib::PicturePtr(const lib::SheepBitmapData&)>;
    // The picture most rows are compared with: the second of the right-facing standing set.
    const Picked standing = [](const lib::SheepBitmapData& set) { return (*set.stayRight)[1]; };
    struct Case {
        const char* screen;
        uint32_t kind;
        const char* symbol;  // the clip the screen shows the sheep in
        const char* label;   // the frame it shows; the kind's variety when none
        std::function<std::shared_ptr<platform::DisplayObject>(uint32_t kind)> show;
        // Chooses the farm bitmap to compare with. It varies by row because the fever clip is
        // checked on a walking frame and so needs the first walking picture.
        Picked farmPicture;
    };
    // Sheep 7 comes first because the mix ball row looks at the child "sheep1" and expects kind 7.
    // The rows capture this list by reference, so it has to outlive cases.
    const std::vector<data::SheepData> two = {data::SheepData(7, true), data::SheepData(2, true)};
    const std::vector<Case> cases = {
        {"title", 1, "TITLE_SHEEP_KIND", nullptr,
         [this](uint32_t) {
             // Uses the scene that is already running, so there is nothing to dispose, and the
             // kind passed in is ignored; the row's kind must therefore match what the scene shows
             // in "sheep1".
             return descend(
                 std::dynamic_pointer_cast<platform::DisplayObject>(main->sceneController->currentScene()),
                 {"sheep", "sheep1"});
         },
         standing},
        {"capture new-sheep popup", 7, "NEW_SHEEP_ICON", nullptr,
         [this](uint32_t kind) {
             auto pop = std::make_shared<scenes::CaptureGame::NewSheepPop>(*main->services());
             pop->initialize(kind);
             cleanUp.push_back([pop] { pop->dispose(); });
             return descend(pop, {"mc", "sheepIcon"});
         },
         standing},
        {"capture result list", 7, "NEW_SHEEP_ICON", nullptr,
         [this](uint32_t kind) {
             auto row = std::make_shared<scenes::CaptureGame::CapturedListPop::CapturedListContent>(
                 *main->master->sheep);
             row->setParam(kind, 1, 100, true);
             cleanUp.push_back([row] { row->dispose(); });
             return descend(row, {"sheepIcon"});
         },
         standing},
        {"farm new-sheep popup", 7, "FARM_NEW_SHEEP_ICON", nullptr,
         [this](uint32_t kind) {
             auto row = std::make_shared<scenes::MainGame::NewSheepPop::NewSheepListContent>(*main->master);
             row->initialize(kind, 1);
             cleanUp.push_back([row] { row->dispose(); });
             return descend(row, {"mc", "sheepIcon"});
         },
         standing},
        {"mix ball", 7, "MixRoom_SheepPicture", nullptr,
         [this, &two](uint32_t) {
             auto ball = std::make_shared<scenes::MixRoom::SheepBall>(*main->master->sheep);
             ball->update(two);
             cleanUp.push_back([ball] { ball->dispose(); });
             return descend(ball->picture(), {"sheep1"});
         },
         standing},
        {"mix result popup", 7, "MixRoom_SheepPictureLarge", nullptr,
         [this, &two](uint32_t kind) {
             auto pop = std::make_shared<scenes::MixRoom::MixResultPop::MixResultPop>(*main->services());
             pop->initialize(kind, two);
             cleanUp.push_back([pop] { pop->dispose(); });
             return descend(pop, {"sheepIcon"});
         },
         standing},
        {"fever sheep", 2, "Fever_SheepMc_black", "walk0",
         [this](uint32_t kind) {
             auto fever = std::make_shared<scenes::Fever::Sheep>(*main->master->sheep);
             fever->initialize(kind);
             cleanUp.push_back([fever] { fever->dispose(); });
             return std::static_pointer_cast<platform::DisplayObject>(fever->picture());
         },
         [](const lib::SheepBitmapData& set) { return (*set.walkRight)[0]; }},
        {"share picture", 7, "SHARE_SHEEP", nullptr,
         [this](uint32_t kind) {
             auto pop = std::make_shared<scenes::Common::SharePop>(*main->services());
             pop->initializeForNewSheep(kind);
             cleanUp.push_back([pop] { pop->dispose(); });
             return descend(pop->shareClip, {"sheep"});
         },
         standing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string variety = sheep().variety(c.kind);
        const auto shown = c.show(c.kind);
        auto* clip = dynamic_cast<platform::MovieClip*>(shown.get());
        // Catches both a failed descend and a child that is not a movie clip, before the pointer
        // is used below.
        ASSERT_NE(clip, nullptr);
        // Without a label of its own, a row expects the clip to stand on the frame named after the
        // kind's variety.
        EXPECT_EQ(clip->currentLabel(), c.label ? c.label : variety);
        const platform::ArtLook& look = lookAt(c.symbol, clip->currentFrame());
        const auto set = main->bitmapDataMaster->sheepImagesOf(variety);
        ASSERT_NE(set, nullptr);
        const lib::PicturePtr farmPicture = c.farmPicture(*set);
        ASSERT_NE(farmPicture, nullptr);
        const platform::ArtLook& farm = farmLook(farmPicture);
        // Painter and arguments together determine what is drawn. The sizes are not compared, so a
        // screen may show the same picture larger or smaller than the farm does.
        EXPECT_EQ(look.painter, farm.painter);
        EXPECT_EQ(look.painterArgs, farm.painterArgs);
        // A caption would mean the look still writes text on the sheep; streaming it shows that
        // text on failure.
        EXPECT_TRUE(look.caption.empty()) << look.caption;
        // What is on screen is that picture, not a shape with the kind's name on it.
        int pictures = 0;
        for (const auto& child : clip->children()) {
            if (auto* bitmap = dynamic_cast<platform::Bitmap*>(child.get())) {
                ++pictures;
                ASSERT_NE(bitmap->bitmapData(), nullptr);
                // Bitmap widths are whole numbers, so the look's width is cut to an int here,
                // while the centring check uses it uncut. A look 60.5 wide needs a bitmap of 60
                // placed at x = -30.25.
                EXPECT_EQ(bitmap->bitmapData()->width(), static_cast<int>(look.width));
                // Centred where the screen places the sheep, as the shape it replaces was.
                EXPECT_DOUBLE_EQ(bitmap->x(), -look.width / 2);
                EXPECT_DOUBLE_EQ(bitmap->y(), -look.height / 2);
            }
            EXPECT_EQ(dynamic_cast<platform::TextField*>(child.get()), nullptr);
        }
        // Zero means the clip has no bitmap among its direct children; two means a second picture
        // was left in it.
        EXPECT_EQ(pictures, 1);
    }
    // Runs only after the last row.
    for (auto& done : cleanUp) done();
}

TEST_F(SheepPicturesTest, TheSharedPictureHasNoBlackCorners) {
    // Each occasion is wrapped in a function because the initializers take different arguments;
    // this lets one loop prepare them all.
    const std::vector<std::pair<const char*, std::function<void(scenes::Common::SharePop&)>>> occasions = {
        {"app", [](scenes::Common::SharePop& p) { p.initializeForApp(); }},
        {"ed1", [](scenes::Common::SharePop& p) { p.initializeForED1(); }},
        {"ed2", [](scenes::Common::SharePop& p) { p.initializeForED2(); }},
        {"new sheep", [](scenes::Common::SharePop& p) { p.initializeForNewSheep(7); }},
        {"mix", [](scenes::Common::SharePop& p) { p.initializeForMix(7, {data::SheepData(1, true)}); }},
        {"landmark", [](scenes::Common::SharePop& p) { p.initializeForNewDecoration(52); }},
    };
    for (const auto& [name, prepare] : occasions) {
        SCOPED_TRACE(name);
        auto pop = std::make_shared<scenes::Common::SharePop>(*main->services());
        prepare(*pop);
        // A reference to the popup's own member, so it is read only before the dispose at the end
        // of the loop.
        const auto& picture = pop->shareBitmapData;
        ASSERT_NE(picture, nullptr);
        const int w = picture->width(), h = picture->height();
        // The four corners plus two points set in from opposite corners, which catch a dark edge
        // that spares the outermost pixel. For a picture 100 wide, the columns tested are 0, 2, 97
        // and 99.
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {2, 2}, {w - 3, h - 3}}) {
            // The mask drops the alpha byte, so black counts as black whether it is opaque or
            // fully transparent: 0xFF000000 and 0x00000000 both fail.
            EXPECT_NE(picture->getPixel32(x, y) & 0xFFFFFFu, 0u) << "black at " << x << "," << y;
        }
        pop->dispose();
    }
}

}  // namespace
}  // namespace tovinka::testing
