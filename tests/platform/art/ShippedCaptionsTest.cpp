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

}  // namespace
}  // namespace tovinka::platform
