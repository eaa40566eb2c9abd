/*
 * Records what the model tells its workshop clips and wool tokens, so that tests can check it
 * afterwards. Clips keep a history of calls, while the token view keeps mainly its latest state.
 * Nothing is drawn, and dispose() only leaves a trace, so the fields stay readable after it.
 */
#pragma once

#include <string>
#include <vector>

#include "data/IFFactoryClip.h"
#include "data/IFWoolFactoryClip.h"
#include "data/IFWoolView.h"
#include "data/Wool.h"

namespace tovinka::testing {

// Records what the model asks of a workshop clip, one word per call.
class FakeFactoryClip : public data::IFFactoryClip {
public:
    void dispose() override { calls.push_back("dispose"); }
    void setup(data::StandardFactory* f, lib::delay::DelayProvider*) override {
        // A borrowed pointer, kept after dispose() as well; the delay provider is ignored, so the
        // fake never schedules anything.
        factory = f;
        calls.push_back("setup");
    }
    void refresh() override { calls.push_back("refresh"); }
    // Frames are counted apart, so they don't fill the list of words.
    void playLoop() override { ++frames; }
    void entryAnimation() override { calls.push_back("entry"); }
    void startProcessingAnimation() override { calls.push_back("processing"); }

    size_t count(const std::string& word) const {
        size_t n = 0;
        // The comparison is evaluated first and adds 1 for a match, 0 otherwise.
        for (const auto& call : calls) n += call == word;
        return n;
    }

    std::vector<std::string> calls;
    data::StandardFactory* factory = nullptr;
    int frames = 0;
};

class FakeWoolFactoryClip : public data::IFWoolFactoryClip {
public:
    void dispose() override { ++disposed; }
    void setup(data::WoolFactory* f, lib::delay::DelayProvider*) override { factory = f; }
    void playLoop() override { ++frames; }
    // Copies the number instead of keeping the token, which may be filled with other data later.
    void startProcessingAnimation(const data::Wool& token) override { cycles.push_back(token.sheepNo); }

    data::WoolFactory* factory = nullptr;
    std::vector<uint32_t> cycles;
    int frames = 0;
    int disposed = 0;
};

// A token sprite that keeps the last state it was told.
class FakeWoolView : public data::IFWoolView {
public:
    // Sets the product alone; position, flags and sales keep their values from any earlier use.
    void initialize(const data::Wool& token) override { product = token.productType; }
    void update(std::string_view d, std::string_view p) override {
        // The text is copied into a string, so it outlives the caller's buffer.
        direction = d;
        pose = p;
        ++updates;
    }
    void changeProduct(std::string_view p, bool finished) override {
        product = p;
        isFinished = finished;
    }
    void play() override { playing = true; }
    void stop() override { playing = false; }
    void playLoop(bool) override {}
    void showSales(double amount) override { shownSales = amount; }
    // Uses -1 for hidden, which keeps a shown amount of 0 distinct.
    void hideSales() override { shownSales = -1; }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }
    void setVisible(bool v) override { visible = v; }
    void dispose() override { disposed = true; }

    std::string direction, pose, product;
    bool isFinished = false, playing = false, visible = true, disposed = false;
    double x = 0, y = 0, shownSales = -1;
    int updates = 0;
};

}  // namespace tovinka::testing
