#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/ScreenAudit.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

// One caption the shipped art draws: the clip symbol, the frame whose look carries it, and its text.
struct Caption {
    std::string symbol;
    int frame;
    std::string text;
};

// Every caption of every clip symbol in the shipped catalogue, frame by frame.
std::vector<Caption> shippedCaptions(const fs::path& folder) {
    std::vector<Caption> out;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        const auto catalogue = nlohmann::json::parse(in);
        if (!catalogue.contains("symbols")) continue;
        for (const auto& [name, symbol] : catalogue["symbols"].items()) {
            if (symbol.value("kind", "clip") != "clip" || !symbol.contains("look")) continue;
            // A frame look of frame 1 replaces the symbol's own look from the start.
            const bool ownLookShown = !symbol.contains("frameLooks") || !symbol["frameLooks"].contains("1");
            std::string caption = symbol["look"].value("caption", "");
            if (!caption.empty() && ownLookShown) out.push_back({name, 1, caption});
            if (!symbol.contains("frameLooks")) continue;
            for (const auto& [frame, look] : symbol["frameLooks"].items()) {
                if (look.contains("caption") && !look["caption"].get<std::string>().empty())
                    out.push_back({name, std::stoi(frame), look["caption"].get<std::string>()});
            }
        }
    }
    return out;
}

// The text field showing `text` among the clip's own children and theirs.
TextField* findText(const DisplayObjectContainer& in, const std::string& text) {
    for (const auto& child : in.children()) {
        if (auto* field = dynamic_cast<TextField*>(child.get()); field && field->text() == text) return field;
        if (child->isContainer()) {
            if (auto* found = findText(static_cast<const DisplayObjectContainer&>(*child), text)) return found;
        }
    }
    return nullptr;
}

// A caption is laid out on one line across its look: a long one must be set smaller, never cut at both
// ends ("New capture area" on a 150-point badge read "ew capture are").
TEST(ShippedCaptionsTest, EveryCaptionOfTheShippedArtFitsItsLook) {
    const fs::path folder = fs::path(TOVINKA_DEFAULT_ASSETS) / "art";
    ArtLibrary::instance().reset();
    Log::setEchoToStderr(false);
    ASSERT_TRUE(ArtLibrary::instance().load(folder.string())) << ArtLibrary::instance().error();
    const auto captions = shippedCaptions(folder);
    ASSERT_GT(captions.size(), 50u);
    for (const Caption& c : captions) {
        auto clip = ArtLibrary::instance().createClip(c.symbol);
        clip->gotoAndStop(c.frame);
        TextField* field = findText(*clip, c.text);
        ASSERT_NE(field, nullptr) << c.symbol << " frame " << c.frame << " \"" << c.text << "\"";
        EXPECT_LE(field->textWidth(), field->width()) << c.symbol << " frame " << c.frame << " \"" << c.text << "\"";
    }
    ArtLibrary::instance().reset();
    Log::setEchoToStderr(true);
}

// The named text field somewhere inside the clip.
TextField* namedText(DisplayObjectContainer& in, const std::string& name) {
    for (const auto& child : in.children()) {
        if (auto* field = dynamic_cast<TextField*>(child.get()); field && field->name() == name) return field;
        if (child->isContainer()) {
            if (auto* found = namedText(static_cast<DisplayObjectContainer&>(*child), name)) return found;
        }
    }
    return nullptr;
}

MovieClip* namedClip(DisplayObjectContainer& in, const std::string& path) {
    DisplayObjectContainer* at = &in;
    size_t from = 0;
    while (at && from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = dynamic_cast<MovieClip*>(at->getChildByName(name).get());
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return dynamic_cast<MovieClip*>(at);
}

// Texts the game writes into the shipped art at run time, in the longest form they take, each as its
// screen shows it: every one fits its box and none is printed over by another text or a picture.
TEST(ShippedCaptionsTest, EveryTextTheGameWritesFitsAndStandsClear) {
    struct Case {
        const char* what;
        const char* symbol;
        std::function<void(MovieClip&)> set;
    };
    auto text = [](MovieClip& clip, const std::string& name, const std::string& value) {
        TextField* field = namedText(clip, name);
        ASSERT_NE(field, nullptr) << name;
        field->setText(value);
    };
    const std::vector<Case> cases = {
        {"an upgrade row's rank-up price under its caption", "FPOP_RANK_UP_BUTTON",
         [&](MovieClip& c) { text(c, "priceText", "888.88B"); }},
        {"an upgrade row's grade-up count and stone price", "FPOP_GRADE_UP_BUTTON",
         [&](MovieClip& c) {
             text(c, "countText", "Upg. #4");
             text(c, "priceText", "9999");
             namedClip(c, "rateNumber")->gotoAndStop(3);
         }},
        {"an upgrade row at its cap shows only MAX", "FPOP_RANK_UP_BUTTON",
         [&](MovieClip& c) {
             text(c, "priceText", "888.88B");
             c.gotoAndStop("max");
         }},
        {"the net refill offer", "REWARD_POP_CONTENT_AMI", [](MovieClip&) {}},
        {"the stone collection offer", "REWARD_POP_CONTENT_RAINBOW_STONE_AUTO", [](MovieClip&) {}},
        {"the ticket offer", "REWARD_POP_CONTENT_GACHA_TICKET", [](MovieClip&) {}},
        {"the fever offer", "REWARD_POP_CONTENT_FEVER", [](MovieClip&) {}},
        {"the mix boost offer", "REWARD_POP_CONTENT_MIX", [](MovieClip&) {}},
        {"a capsule's prize on the normal machine's tab", "GACHA_NORMAL_TAB",
         [](MovieClip& c) {
             c.gotoAndStop(1);
             namedClip(c, "veradi")->gotoAndStop(44);
             namedClip(c, "veradi/capsule")->gotoAndStop(44);
             namedClip(c, "veradi/capsule/item")->gotoAndStop("rainbow_stone");
         }},
        {"a landmark prize on the golden machine's tab", "GACHA_GOLD_TAB",
         [](MovieClip& c) {
             c.gotoAndStop(1);
             namedClip(c, "veradi")->gotoAndStop(44);
             namedClip(c, "veradi/capsule")->gotoAndStop(44);
             namedClip(c, "veradi/capsule/item")->gotoAndStop("decoration_new");
         }},
    };
    const fs::path folder = fs::path(TOVINKA_DEFAULT_ASSETS) / "art";
    ArtLibrary::instance().reset();
    Log::setEchoToStderr(false);
    ASSERT_TRUE(ArtLibrary::instance().load(folder.string())) << ArtLibrary::instance().error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>();
        auto clip = ArtLibrary::instance().createClip(c.symbol);
        ASSERT_TRUE(clip) << c.symbol;
        clip->setX(320);
        clip->setY(560);
        stage->addChild(clip);
        c.set(*clip);
        std::string found;
        for (const auto& f : ScreenAudit(*stage).run()) {
            if (f.check == "text-overflow" || f.check == "text-covered") found += f.line() + "\n";
        }
        EXPECT_EQ(found, "");
    }
    ArtLibrary::instance().reset();
    Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace tovinka::platform
