/*
 * Loads the master files side by side and swaps in a full set of lookups once all have arrived.
 * startLoadFiles creates one loader per entry of FILES, and each arrival calls completeCheck,
 * which builds only when no loader is still waiting. The first failure goes to fail, which blocks
 * completion until a new load is started. The loader callbacks capture `this`, so the object must
 * not move or die while a load is running.
 */
#include "data/Master/Master.h"

#include "platform/core/Log.h"

namespace tovinka::data::Master {

Master::Master() {
    platform::Log::write("Master: created");
}

void Master::startLoadFiles(CompletionHandler completionHandler) {
    platform::Log::write("Master.startLoadFiles");
    if (_isLoaded) platform::Log::write("Master: the master data is already loaded; loading it again");
    _failedFile.clear();
    // The old loaders go with the old list, so their late arrivals are dropped.
    _files.clear();
    for (const auto& [fileName, headerLines] : FILES) {
        auto loader = std::make_unique<lib::MyTextLoader>(std::string(fileName),
                                                          [this](const std::string&) { completeCheck(); });
        lib::MyTextLoader* raw = loader.get();
        // The raw pointer stays valid because moving the unique_ptr into _files doesn't move the
        // loader, and the loader owns this listener.
        loader->failureListener = [this, raw](platform::FileError) { fail(*raw); };
        _files.emplace_back(std::string(fileName), std::move(loader));
    }
    // Means that a load was started, not that it finished.
    _isLoaded = true;
    _completionHandler = std::move(completionHandler);
}

void Master::fail(const lib::MyTextLoader& loader) {
    // Only the first failure of a load is reported; later ones stop here.
    if (!_failedFile.empty()) return;
    _failedFile = loader.path();
    _completionHandler = nullptr;
    platform::Log::write("Master: cannot read the master file " + _failedFile + " (" +
                         platform::toString(loader.error()) + "); start-up cannot continue without it");
    if (errorCallback) errorCallback(_failedFile, loader.error());
}

void Master::completeCheck() {
    if (!_failedFile.empty()) return;
    for (const auto& [fileName, loader] : _files) {
        if (!loader->isLoaded) {
            platform::Log::write("Master: waiting for " + fileName);
            return;
        }
    }
    std::array<std::string, 7> texts;
    // _files was filled in FILES order, so position i matches the index that build expects.
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = _files[i].second->text;
    build(texts);
    // The handler is moved out and cleared before the call, so it runs once and may itself start a
    // new load without its new handler being wiped.
    auto handler = std::move(_completionHandler);
    _completionHandler = nullptr;
    if (handler) handler();
}

// All lookups are constructed before the first is replaced, so an exception leaves the old set
// whole. Raw pointers to the old lookups dangle afterwards.
void Master::build(const std::array<std::string, 7>& texts) {
    auto newAchievement = std::make_unique<AchievementMaster>(texts[0]);
    auto newSheep = std::make_unique<SheepMaster>(texts[1], texts[2]);
    auto newFacility = std::make_unique<FacilityMaster>(texts[3]);
    auto newPrice = std::make_unique<PriceMaster>(texts[4], texts[5]);
    auto newCapture = std::make_unique<CaptureMaster>(texts[6]);
    auto newRainbowStone = std::make_unique<RainbowStoneMaster>();
    auto newDecoration = std::make_unique<DecorationMaster>();
    achievement = std::move(newAchievement);
    sheep = std::move(newSheep);
    facility = std::move(newFacility);
    price = std::move(newPrice);
    capture = std::move(newCapture);
    rainbowStone = std::move(newRainbowStone);
    decoration = std::move(newDecoration);
    platform::Log::write("Master: the lookups are built");
}

}  // namespace tovinka::data::Master
