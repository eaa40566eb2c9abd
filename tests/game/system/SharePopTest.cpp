/*
 * Drives the share and review popups with real art and compares what they build: the picture, its
 * preview, the message, the panel positions and the saved review flag. The share tests call an
 * initialise method and read the popup's public fields, while the interactive ones show the popup
 * through the provider, wait until it is up and then tap its buttons by name. The popups are
 * fixture members, because the loop and dispose callbacks reach them through the fixture after the
 * statement that made them. Pictures and screenshots are also written to a folder under the build
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "data/SheepData.h"
#include "support/PopupFixture.h"
#include "support/TempFolder.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ReviewPop.h"
#include "scenes/Common/SharePop.h"

namespace tovinka::testing {
namespace {

using scenes::Common::ReviewPop;
using scenes::Common::SharePop;

class SharePopTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        folder = std::string(TOVINKA_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        // Both pointers are checked when the callback runs, not now: they are still empty here,
        // and each test fills only one of them.
        disposeLoop = [this] {
            if (pop) pop->dispose();
            if (review) review->dispose();
        };
    }
    // Counts the bitmaps among the popup's direct children, where each successful cast adds 1. A
    // preview left behind by an earlier initialisation would make the count 2.
    int previews() const {
        int n = 0;
        for (const auto& c : pop->children()) n += dynamic_cast<platform::Bitmap*>(c.get()) != nullptr;
        return n;
    }
    std::string childLabel(const char* name) {
        auto c = pop->shareClip ? pop->shareClip->getChildAs<platform::MovieClip>(name) : nullptr;
        return c ? c->currentLabel() : "<none>";
    }
    std::string childText(const char* name) {
        auto* f = pop->shareClip ? dynamic_cast<platform::TextField*>(pop->shareClip->getChildByName(name).get())
                                 : nullptr;
        return f ? f->text() : "<none>";
    }

    std::string folder;
    std::shared_ptr<SharePop> pop;
    std::shared_ptr<ReviewPop> review;
};

TEST_F(SharePopTest, SixOccasionsTheirPicturesTextsAndPreviews) {
    struct Case {
        const char* name;
        std::function<void(SharePop&)> init;
        const char* child;  // the child set before rendering, and its frame or text
        const char* value;
        int width, height;
        double preview;
        const char* line;
    };
    // Kind 2 is the black sheep in both the new-sheep and the mix case, so the same frame label is
    // expected from two differently named children. The app picture has no variable child, hence
    // its null pair.
    const std::vector<Case> cases = {
        {"app", [](SharePop& p) { p.initializeForApp(); }, nullptr, nullptr, 464, 380, 0.5,
         "I'm on the coziest farm there is!"},
        {"ed1", [](SharePop& p) { p.initializeForED1(); }, "dateText", "2024/03/07", 584, 448, 0.4,
         "I've rounded up 100 kinds of sheep!"},
        {"ed2", [](SharePop& p) { p.initializeForED2(); }, "dateText", "2024/03/07", 584, 448, 0.4,
         "I've rounded up every single kind of sheep!"},
        {"new-sheep", [](SharePop& p) { p.initializeForNewSheep(2); }, "sheep", "black", 440, 360, 0.5,
         "I discovered Black Sheep!"},
        {"mix", [](SharePop& p) { p.initializeForMix(2, {data::SheepData(1, true), data::SheepData(1, true)}); },
         "resultSheep", "black", 464, 380, 0.5, "I mixed a Black Sheep!"},
        {"decoration", [](SharePop& p) { p.initializeForNewDecoration(52); }, "decoration", "well_1", 440, 360, 0.5,
         "I built a Well!"},
    };
    // One popup serves all the cases, so anything an initialisation fails to replace is carried
    // into the next case and shows there.
    pop = std::make_shared<SharePop>(*main->services());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A different occasion first, so the case shows that an initialisation replaces everything.
        pop->initializeForNewDecoration(70);
        // Holding the old preview keeps it alive after the popup lets go of it. Its parent can
        // then still be read below, and a new bitmap cannot turn up at the same address and pass
        // for the old one.
        const auto before = pop->tmpBitmap;
        c.init(*pop);
        ASSERT_NE(pop->shareBitmapData, nullptr);
        EXPECT_EQ(pop->shareBitmapData->width(), c.width);
        EXPECT_EQ(pop->shareBitmapData->height(), c.height);
        EXPECT_FALSE(pop->shareBitmapData->transparent());
        // Pixels are ARGB, so the shift by 24 leaves only the alpha byte.
        EXPECT_EQ(pop->shareBitmapData->getPixel32(0, 0) >> 24, 0xffu) << "opaque";
        if (c.child) {
            // The date is drawn in a text field, while the other children show their value by the
            // frame they stand on.
            const std::string shown = std::string(c.child) == "dateText" ? childText(c.child) : childLabel(c.child);
            EXPECT_EQ(shown, c.value);
        }
        // Three lines: the title, the occasion's sentence between two stars, and the hashtag. The
        // second and third lines start with a space.
        EXPECT_EQ(pop->shareMessage, std::string("Baarloo\n \u2605") + c.line + "\u2605\n #Baarloo");
        auto* text = dynamic_cast<platform::TextField*>(pop->getChildByName("shareText").get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), pop->shareMessage);
        EXPECT_DOUBLE_EQ(text->defaultTextFormat().letterSpacing, -0.5);
        EXPECT_DOUBLE_EQ(text->defaultTextFormat().leading, -3);
        ASSERT_NE(pop->tmpBitmap, nullptr);
        EXPECT_NE(pop->tmpBitmap, before);
        EXPECT_EQ(before->parent(), nullptr) << "the previous preview is gone";
        EXPECT_EQ(pop->tmpBitmap->parent(), pop.get());
        // The last child index is drawn last, so this puts the preview above the rest of the
        // popup.
        EXPECT_EQ(pop->getChildIndex(pop->tmpBitmap.get()), pop->numChildren() - 1) << "on top";
        EXPECT_DOUBLE_EQ(pop->tmpBitmap->scaleX(), c.preview);
        EXPECT_TRUE(pop->tmpBitmap->smoothing());
        EXPECT_EQ(previews(), 1);
        // Only the writing is checked here; the images are there to be looked at and are not
        // compared with a reference.
        EXPECT_TRUE(pop->shareBitmapData->writePng(folder + "/share-" + c.name + ".png"));
    }
}

TEST_F(SharePopTest, UnknownKindsAndLandmarksStillGiveAPictureOfTheRightSize) {
    pop = std::make_shared<SharePop>(*main->services());
    // Cleared after the popup is built, so the messages looked for below can only come from the
    // initialisations that follow.
    platform::Log::clearHistory();
    pop->initializeForNewSheep(999);
    EXPECT_EQ(pop->shareBitmapData->width(), 440);
    EXPECT_TRUE(platform::Log::contains("kind 999 is unknown"));
    pop->initializeForNewDecoration(12);
    EXPECT_EQ(pop->shareBitmapData->height(), 360);
    EXPECT_TRUE(platform::Log::contains("landmark 12 is unknown"));
    // The largest 32-bit id together with an empty list of parents: neither may stop the picture
    // from being made at the mix size.
    pop->initializeForMix(0xFFFFFFFF, {});
    EXPECT_EQ(pop->shareBitmapData->width(), 464);
}

// Art that lacks two of the share clips: their pictures are black at their own sizes, with the preview
// and the text as usual.
TEST_F(SharePopTest, AShareClipMissingFromTheArtGivesABlackPictureOfItsSize) {
    namespace fs = std::filesystem;
    const std::string artFolder = std::string(TOVINKA_TEST_ASSETS) + "/art";
    // The art is edited in a temporary copy, so the shared test assets stay as they are.
    TempFolder copy("tovinka-art-");
    for (const auto& entry : fs::directory_iterator(artFolder)) fs::copy(entry.path(), copy.path());
    auto share = nlohmann::json::parse(std::ifstream(artFolder + "/share.json"));
    share["symbols"].erase("MC_SHARE_TITLE");
    share["symbols"].erase("MC_SHARE_ED1");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(copy.path() + "/share.json", std::ios::trunc) << share.dump();
    auto& art = platform::ArtLibrary::instance();
    // The whole art comes back for the tests after this one, however this one ends.
    struct Restore {
        std::string folder;
        // Locals are destroyed in reverse order, so this reload runs while the temporary folder
        // object still exists.
        ~Restore() { platform::ArtLibrary::instance().load(folder); }
    } restore{artFolder};
    // A failed ASSERT returns from the test at once, which is why the guard has to be in place
    // before this load.
    ASSERT_TRUE(art.load(copy.path())) << art.error();

    struct Case {
        const char* symbol;
        std::function<void(SharePop&)> init;
        int width, height;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"MC_SHARE_TITLE", [](SharePop& p) { p.initializeForApp(); }, 464, 380,
         "I'm on the coziest farm there is!"},
        {"MC_SHARE_ED1", [](SharePop& p) { p.initializeForED1(); }, 584, 448,
         "I've rounded up 100 kinds of sheep!"},
    };
    pop = std::make_shared<SharePop>(*main->services());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        platform::Log::clearHistory();
        c.init(*pop);
        EXPECT_TRUE(platform::Log::contains(std::string("no share clip \"") + c.symbol + "\""));
        ASSERT_NE(pop->shareBitmapData, nullptr);
        // The sizes are asserted, not just expected, because the loop below reads pixels up to
        // these limits.
        ASSERT_EQ(pop->shareBitmapData->width(), c.width);
        ASSERT_EQ(pop->shareBitmapData->height(), c.height);
        // Counting first gives one failure with a total, where a check per pixel could report 464
        // x 380 = 176,320 of them.
        int notBlack = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) notBlack += pop->shareBitmapData->getPixel32(x, y) != 0xff000000u;
        }
        EXPECT_EQ(notBlack, 0);
        ASSERT_NE(pop->tmpBitmap, nullptr);
        EXPECT_EQ(pop->tmpBitmap->parent(), pop.get());
        EXPECT_EQ(pop->shareMessage, std::string("Baarloo\n \u2605") + c.line + "\u2605\n #Baarloo");
    }
}

TEST_F(SharePopTest, ShareHandsTextAndPictureWithoutALinkAndStaysOpen) {
    pop = std::make_shared<SharePop>(*main->services());
    pop->initializeForApp();
    provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    popLoop = [this] { pop->playLoop(); };
    untilShown();
    // Cleared once the popup is up, so the lines found below come from the taps.
    platform::Log::clearHistory();
    tapOn(pop->getChildByName("shareButton"));
    // The second tap shows that the first one neither closed the popup nor made it ask to be
    // closed.
    tapOn(pop->getChildByName("shareButton"));
    EXPECT_TRUE(platform::Log::contains("[MyShare] shareStrImage-------"));
    EXPECT_TRUE(platform::Log::contains("[MyShare] msg = Baarloo"));
    EXPECT_TRUE(platform::Log::contains("[MyShare] img = 464x380"));
    EXPECT_FALSE(platform::Log::contains("url = http"));
    EXPECT_FALSE(pop->shouldClose());
    EXPECT_TRUE(driver->screenshot(folder + "/share-popup.png"));
    tapOn(pop->getChildByName("closeButton"));
    EXPECT_TRUE(pop->shouldClose());
}

TEST_F(SharePopTest, EveryReviewRouteEndsWithTheCloseButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> taps;  // panel and button
        bool flag;
    };
    const std::vector<Case> cases = {
        {"enjoys and reviews", {{1, "interestingButton"}, {2, "reviewButton"}}, true},
        {"enjoys, no review", {{1, "interestingButton"}, {2, "notReviewButton"}}, false},
        {"not yet", {{1, "notYetButton"}}, false},
        {"not enjoying", {{1, "notInterestingButton"}}, false},
    };
    // Counts screenshots across all the cases. The first route passes panels 1 and 2, taking it to
    // 2, and its last panel makes it 3; from then on neither condition holds, so later routes take
    // no pictures.
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first route sets this flag, so without the reset the later routes would find it
        // already true.
        pro().adState().setFinishedReview(false);
        // The popup of the previous route has to be disposed here, since disposeLoop only reaches
        // the one the member holds at the end.
        if (review) review->dispose();
        review = std::make_shared<ReviewPop>(*main->services());
        review->useBlurBackground();
        EXPECT_EQ(review->bgLayer(), review->getChildAs<platform::MovieClip>("blurBackground"));
        provider->show(review, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        popLoop = [this] { review->playLoop(); };
        untilShown();
        EXPECT_EQ(review->shownPanel(), 1);
        for (const auto& [panel, button] : c.taps) {
            ASSERT_EQ(review->shownPanel(), panel);
            // The taps name only panels 1 and 2, so whatever is not 1 is 2. Panel 3 is handled
            // after the loop.
            const auto& mc = panel == 1 ? review->mc1 : review->mc2;
            EXPECT_DOUBLE_EQ(mc->x(), ReviewPop::PANEL_X);
            EXPECT_DOUBLE_EQ(mc->y(), ReviewPop::PANEL_Y);
            if (shot < 2) {
                EXPECT_TRUE(driver->screenshot(folder + "/review-panel-" + std::to_string(++shot) + ".png"));
            }
            tapOn(mc->getChildByName(button));
            EXPECT_FALSE(review->shouldClose()) << "only the close button closes";
        }
        EXPECT_EQ(review->shownPanel(), 3);
        EXPECT_DOUBLE_EQ(review->mc1->y(), ReviewPop::AWAY_Y);
        EXPECT_EQ(pro().adState().isFinishedReview(), c.flag);
        if (shot == 2) {
            EXPECT_TRUE(driver->screenshot(folder + "/review-panel-" + std::to_string(++shot) + ".png"));
        }
        tapOn(review->mc3->getChildByName("closeButton"));
        EXPECT_TRUE(review->shouldClose());
        // Gives the closing time to finish, so that the next route can show its own popup.
        step(20);
        EXPECT_FALSE(provider->isShowingPopup());
    }
}

TEST_F(SharePopTest, AReviewShownAgainStartsOverAndIgnoresPanelsOutOfSight) {
    review = std::make_shared<ReviewPop>(*main->services());
    EXPECT_EQ(review->bgLayer(), review->getChildAs<platform::MovieClip>("whiteBackground"));
    provider->show(review, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
    popLoop = [this] { review->playLoop(); };
    untilShown();
    // A tap straight on an answer of a panel below the stage.
    tapBetweenFrames(review->mc2->getChildByName("reviewButton"));
    step();
    EXPECT_EQ(review->shownPanel(), 1);
    EXPECT_FALSE(pro().adState().isFinishedReview());
    tapOn(review->mc1->getChildByName("notYetButton"));
    ASSERT_EQ(review->shownPanel(), 3);
    tapOn(review->mc3->getChildByName("closeButton"));
    step(20);
    // The same object is shown again after ending on panel 3 with panel 1 moved away, so both have
    // to be put back by the showing itself.
    provider->show(review, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
    untilShown();
    EXPECT_EQ(review->shownPanel(), 1);
    EXPECT_DOUBLE_EQ(review->mc1->y(), ReviewPop::PANEL_Y);
}

}  // namespace
}  // namespace tovinka::testing
