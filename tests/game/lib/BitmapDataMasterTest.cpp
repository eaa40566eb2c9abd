/*
 * Checks how BitmapDataMaster names, shares and draws its pictures. A name leads through one cache
 * to one picture object, and the lists of each sheep variety point to those same objects, so many
 * checks compare pointers. The tests also cover which variety owns a picture number, what is null
 * for sheep with fewer pictures, and how unknown names are answered. Pixels are painted only on
 * first request, which makes the order of reads matter in the drawing test.
 */
#include <set>

#include "SpritesFixture.h"
#include "data/AnimationDataMaster.h"
#include "lib/BitmapDataMaster.h"
#include "platform/display/BitmapData.h"

namespace tovinka::testing {
namespace {

using lib::BitmapDataMaster;

class BitmapDataMasterTest : public SpritesFixture {
protected:
    // The base SetUp comes first because the store is built from sheep, which the base fixture
    // provides.
    void SetUp() override {
        SpritesFixture::SetUp();
        master = std::make_unique<BitmapDataMaster>(*sheep);
    }
    // Uses at, which throws for a variety without a set, so a missing key fails the test instead
    // of adding an empty entry. The reference is valid as long as master lives.
    const lib::SheepBitmapData& set(const std::string& variety) { return *master->sheepImages.at(variety); }

    std::unique_ptr<BitmapDataMaster> master;
};

// Stops at the first pixel that is not fully transparent. Shifting by 24 bits leaves the alpha
// byte, so 0x00FFFFFF counts as blank and 0x01000000 as ink.
bool hasInk(const platform::BitmapData& data) {
    for (int y = 0; y < data.height(); ++y) {
        for (int x = 0; x < data.width(); ++x) {
            if (data.getPixel32(x, y) >> 24) return true;
        }
    }
    return false;
}

TEST_F(BitmapDataMasterTest, OneNameGivesOnePictureSharedByEveryListThatNamesIt) {
    // The first walking picture opens both the standing and the walking list, so one object is
    // expected in three places.
    auto first = master->getBitmapData("IMG_SHEEP_3_RIGHT_WALK_1");
    EXPECT_EQ(first, master->getBitmapData("IMG_SHEEP_3_RIGHT_WALK_1"));
    // Picture 3 belongs to kind 2, the black sheep.
    EXPECT_EQ(first, (*set("black").stayRight)[0]);
    EXPECT_EQ(first, (*set("black").walkRight)[0]);
    // Eating starts from the same object as standing sheared, so the two lists share their first
    // picture.
    EXPECT_EQ((*set("black").eatRight)[0], (*set("black").stayRightSheared)[0]);
    EXPECT_EQ((*set("black").eatUp)[1]->linkage(), "IMG_SHEEP_3_SHEARED_UP_EAT");
    EXPECT_EQ((*set("black").stayRightSheared)[1]->linkage(), "IMG_SHEEP_3_SHEARED_RIGHT_WALK_1");
}

// Picture numbers are not kind numbers: kind 2 uses picture 3. A variety's set must carry the
// number of the lowest kind that uses the picture, and entry 1 of stayRight shows that number in
// its name.
TEST_F(BitmapDataMasterTest, SetsAreFiledUnderTheLowestKindThatUsesThePicture) {
    struct Case {
        const char* variety;
        int imgNo;
    };
    for (const Case& c : {Case{"standard", 2}, Case{"meadow", 1}, Case{"rock", 8}, Case{"summit", 7},
                          Case{"twin", 118}, Case{"cloud", 128}, Case{"rainbow", 130}, Case{"bonus", 0}}) {
        SCOPED_TRACE(c.variety);
        EXPECT_EQ((*set(c.variety).stayRight)[1]->linkage(),
                  "IMG_SHEEP_" + std::to_string(c.imgNo) + "_RIGHT_STAY");
    }
    // Collects the distinct picture numbers of all kinds, the highest kind included. Kinds that
    // share a picture count once, so the size must equal the number of sets.
    std::set<uint32_t> used;
    for (uint32_t no = 0; no <= data::Master::SheepMaster::MAX_SHEEP_NO; ++no)
        used.insert(sheep->imageNo(no));
    EXPECT_EQ(master->sheepImages.size(), used.size());
    // A picture no kind uses is still named through the cache, but no variety reaches it.
    for (uint32_t imgNo = 0; imgNo <= 130; ++imgNo) {
        // For the numbers left over, the picture must be in the cache under its name, yet no set
        // may point to it.
        if (used.count(imgNo)) continue;
        const std::string name = "IMG_SHEEP_" + std::to_string(imgNo) + "_RIGHT_STAY";
        EXPECT_TRUE(master->loadedBitmapData.count(name)) << name;
        for (const auto& [variety, s] : master->sheepImages) EXPECT_NE((*s->stayRight)[1]->linkage(), name);
    }
}

TEST_F(BitmapDataMasterTest, TheBonusSheepHasOnlyItsSidewaysLists) {
    const auto& bonus = set("bonus");
    EXPECT_EQ((*bonus.walkRight)[1]->linkage(), "IMG_SHEEP_0_RIGHT_WALK_2");
    EXPECT_EQ((*bonus.sleep)[0]->linkage(), "IMG_SHEEP_0_RIGHT_SLEEP");
    // A missing direction keeps its list at the usual length of two with null entries, so callers
    // can index it but must check what they get.
    EXPECT_EQ(bonus.stayUp->size(), 2u);
    EXPECT_EQ((*bonus.stayUp)[0], nullptr);
    EXPECT_EQ((*bonus.eatRight)[1], nullptr);
    EXPECT_EQ(bonus.sheepWool, nullptr);
    EXPECT_EQ(master->getSheepIcon("bonus", "up"), nullptr);
}

TEST_F(BitmapDataMasterTest, SeatIconsAreStandingPictures) {
    const auto& standard = set("standard");
    // Left and right give the same right-facing picture, so the icon itself does not tell the two
    // sides apart.
    EXPECT_EQ(master->getSheepIcon("standard", "left"), (*standard.stayRight)[1]);
    EXPECT_EQ(master->getSheepIcon("standard", "right"), (*standard.stayRight)[1]);
    EXPECT_EQ(master->getSheepIcon("standard", "up"), (*standard.stayUp)[1]);
    EXPECT_EQ(master->getSheepIcon("standard", "down")->linkage(), "IMG_SHEEP_2_DOWN_STAY");
    EXPECT_EQ(master->getSheepIcon("standard", "none"), nullptr);
    // Counted before the unknown variety is asked for, so it covers the calls above, among them
    // "none", which gives null without a log line.
    EXPECT_EQ(logLinesContaining("getSheepIcon"), 0u);
    EXPECT_EQ(master->getSheepIcon("no-such-variety", "up"), nullptr);
    EXPECT_EQ(logLinesContaining("no frame set for variety \"no-such-variety\""), 1u);
}

TEST_F(BitmapDataMasterTest, YarnBallMapsUseLowerCaseKeysAndUpperCaseNames) {
    ASSERT_EQ(master->woolBallImages.size(), 12u);
    const auto& rainbow = master->woolBallImages.at("rainbow");
    EXPECT_EQ(rainbow.size(), 15u);
    // BASE is a second key for the SHOW_4 picture, not a picture of its own, so the 15 keys stand
    // for fewer objects.
    EXPECT_EQ(rainbow.at("BASE"), rainbow.at("SHOW_4"));
    EXPECT_EQ(rainbow.at("WALK_V_6")->linkage(), "IMG_WOOL_BALL_RAINBOW_WALK_V_6");
    EXPECT_EQ(master->woolBallImages.count("RAINBOW"), 0u);
    EXPECT_EQ(master->coinImage->linkage(), "IMG_COIN");
    // The stone held in this field is a separate object from the one the cache returns under the
    // stone's name.
    EXPECT_NE(master->rainbowStoneImage, master->getBitmapData("IMG_RAINBOW_STONE"));
}

TEST_F(BitmapDataMasterTest, PicturesAreDrawnOnlyWhenFirstNeeded) {
    // Built before the count so that neither the store nor the animation tables may have painted
    // anything.
    data::AnimationDataMaster animations(*master, *sheep);
    EXPECT_GT(master->loadedBitmapData.size(), 3400u);
    size_t drawn = 0;
    for (const auto& [name, picture] : master->loadedBitmapData) drawn += picture->isDrawn();
    EXPECT_EQ(drawn, 0u);
    // The "0" and "A" glyphs are measured at construction, which needs no pixels.
    EXPECT_GT(master->numImages[0]->width(), 0);
    // Follows a width request on the same glyph, which must not have painted it.
    EXPECT_FALSE(master->numImages[0]->isDrawn());
    EXPECT_FALSE(master->alpImages[0]->isDrawn());

    // The size is read before the pixels on purpose, since bitmapData paints the picture and
    // isDrawn stays true after that.
    auto sleeping = (*set("standard").sleep)[0];
    EXPECT_EQ(sleeping->width(), 60);
    EXPECT_EQ(sleeping->height(), 52);
    EXPECT_FALSE(sleeping->isDrawn()) << "measuring a picture painted it";
    EXPECT_TRUE(hasInk(*sleeping->bitmapData()));
    EXPECT_TRUE(sleeping->isDrawn());
}

// An unknown name yields a picture object one pixel wide and fully transparent instead of null, so
// callers can use it without a check. The names cover a sheep number past the last, a direction
// the bonus sheep lacks, an unknown colour and plain nonsense.
TEST_F(BitmapDataMasterTest, NamesNoRuleMatchesGiveAnEmptyPictureAndOneLogLine) {
    for (const char* name :
         {"IMG_SHEEP_131_UP_STAY", "IMG_SHEEP_0_UP_STAY", "IMG_WOOL_BALL_TEAL_SHOW_1", "NO_SUCH"}) {
        SCOPED_TRACE(name);
        auto picture = master->getBitmapData(name);
        ASSERT_NE(picture->bitmapData(), nullptr);
        EXPECT_EQ(picture->width(), 1);
        EXPECT_EQ(picture->bitmapData()->getPixel32(0, 0), 0u);
        // The closing quote keeps longer names from matching. Asking for width and pixels several
        // times must not add further lines.
        EXPECT_EQ(logLinesContaining(std::string("\"") + name + "\""), 1u);
    }
}

TEST_F(BitmapDataMasterTest, AVarietyWhosePictureAnotherKindOwnsGetsNoSetAndIsSkipped) {
    // Kind 2 (black) is given kind 1's picture: picture 2 stays with "standard", and "black" has none.
    std::string info = readAsset("textfile/SheepInfo.csv");
    const auto at = info.find("F,2,1,3,");
    // If the row in the asset changes, the test stops here instead of replacing text at an invalid
    // position.
    ASSERT_NE(at, std::string::npos);
    // Both strings are eight characters long, so just the fourth field changes, from picture 3 to
    // picture 2.
    info.replace(at, 8, "F,2,1,2,");
    useSheepInfo(info);
    // A new store is needed because the fixture's own was built before the edit.
    BitmapDataMaster edited(*sheep);
    EXPECT_EQ(edited.sheepImages.count("black"), 0u);
    EXPECT_EQ((*edited.sheepImages.at("standard")->stayRight)[1]->linkage(), "IMG_SHEEP_2_RIGHT_STAY");
    EXPECT_EQ(edited.getSheepIcon("black", "up"), nullptr);

    // Clears what the store and the icon request may have logged, so the count below belongs to
    // building the animation tables.
    platform::Log::clearHistory();
    data::AnimationDataMaster animations(edited, *sheep);
    EXPECT_EQ(logLinesContaining("no sheep frame set for variety \"black\""), 1u);
    // The skipped variety gets a null wool layer, while the one that owns the picture keeps its
    // list.
    EXPECT_EQ((*animations.woolStay("black"))[1], nullptr);
    EXPECT_NE((*animations.woolStay("standard"))[1], nullptr);
}

}  // namespace
}  // namespace tovinka::testing
