/*
 * Shows the district's level frame and hands out its workshop clips by number and step. Two name
 * tables, indexed alike, drive both jobs: update() walks them to set visibility, and factoryClip()
 * picks one entry from them. The frame label comes from a virtual method, so a derived clip can
 * choose other frames while keeping the same visibility rule.
 */
#include "scenes/MainGame/Field/FactoryAreaFront.h"

#include "data/IFFactoryClip.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MainGame::Field {

namespace {
constexpr uint32_t kFirstWorkshop = 31;
constexpr uint32_t kFirstTwoStep = 35;
}  // namespace

const std::array<const char*, 9>& FactoryAreaFront::stepOneNames() {
    static const std::array<const char*, 9> names = {"socksFactory",  "glovesFactory",   "mufflerFactory",
                                                     "sweaterFactory", "hatFactory",      "cardiganFactory",
                                                     "tieFactory",     "bagFactory",      "coatFactory"};
    return names;
}

// The four null entries keep each index in line with stepOneNames(), so index 4 is the hat
// workshop in both tables. Code that reads this table must allow for them.
const std::array<const char*, 9>& FactoryAreaFront::stepTwoNames() {
    static const std::array<const char*, 9> names = {nullptr,       nullptr,        nullptr,
                                                     nullptr,       "hatFactory2",  "cardiganFactory2",
                                                     "tieFactory2", "bagFactory2",  "coatFactory2"};
    return names;
}

FactoryAreaFront::FactoryAreaFront() : FactoryAreaFront("FactoryAreaFront") {
    // The front itself lies over the whole district; only its workshop clips take taps.
    setMouseEnabled(false);
}

// Only stops the clip after building it; the level frame and the workshops' visibility are not set
// until update() is called.
FactoryAreaFront::FactoryAreaFront(const std::string& symbol) {
    setName(symbol);
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    stop();
}

void FactoryAreaFront::update(uint32_t level) {
    if (level > MAX_LEVEL) {
        platform::Log::write(name() + ": district level " + std::to_string(level) + " has no frame; frame unchanged");
        return;
    }
    gotoAndStop(levelLabel(level));
    // Workshops open in number order, one per district level: those not yet built are not drawn, so no
    // machine or rank badge stands where nothing has been built.
    for (uint32_t k = 0; k < stepOneNames().size(); ++k) {
        // With level 5, indices 0 to 4 are visible, which is socks to hat with hatFactory2
        // included, and the rest are hidden. Level 0 hides them all.
        for (const char* child : {stepOneNames()[k], stepTwoNames()[k]}) {
            if (!child) continue;
            if (auto clip = getChildByName(child)) clip->setVisible(k < level);
        }
    }
}

std::string FactoryAreaFront::levelLabel(uint32_t level) const {
    return "level" + std::to_string(level);
}

data::IFFactoryClip* FactoryAreaFront::factoryClip(uint32_t factoryNo, uint32_t step) {
    // Both ends are checked before the subtraction, because the numbers are unsigned and one below
    // 31 would wrap to a huge index.
    if (factoryNo < kFirstWorkshop || factoryNo >= kFirstWorkshop + 9 || (step != 1 && step != 2)) return nullptr;
    // Step 2 exists from workshop 35 on. This check keeps the null names out of the lookup and the
    // log line below: 35 with step 2 gives index 4, "hatFactory2", while 34 returns null here.
    if (step == 2 && factoryNo < kFirstTwoStep) return nullptr;
    const char* child = (step == 1 ? stepOneNames() : stepTwoNames())[factoryNo - kFirstWorkshop];
    auto* clip = dynamic_cast<data::IFFactoryClip*>(getChildByName(child).get());
    if (!clip) platform::Log::write(name() + ": the art has no workshop clip \"" + child + "\"");
    return clip;
}

}  // namespace tovinka::scenes::MainGame::Field
