/*
 * Turns each instance log call into two lines, the plain text first and then the same text tagged
 * with the service's name through the static functions. The save-store accessors are static and
 * look the store up afresh on every call, so they work before it is opened: reads then give the
 * default, while writes and flushes end in a warning.
 */
#include "system/BaseClass.h"

#include "platform/core/Log.h"
#include "system/MySqlLite.h"

namespace tovinka::system {

using platform::Log;

namespace {

constexpr const char* kTag = "BaseClass";

// The level brings its own trailing space, so an empty one leaves no gap: "BaseClass", "<WARNING>
// " and "x" give "[BaseClass] <WARNING> x".
std::string tagged(std::string_view className, std::string_view level, std::string_view text) {
    std::string line = "[";
    line.append(className).append("] ").append(level).append(text);
    return line;
}

}  // namespace

BaseClass::BaseClass(std::string name, bool enableDebugLog)
    : name(std::move(name)), isEnabledDebugLog(enableDebugLog) {}

void BaseClass::logInfo(std::string_view className, std::string_view text) {
    Log::write(tagged(className, "", text));
}

void BaseClass::logWarning(std::string_view className, std::string_view text) {
    Log::warning(tagged(className, "<WARNING> ", text));
}

void BaseClass::logError(std::string_view className, std::string_view text) {
    Log::error(tagged(className, "<ERROR> ", text));
}

void BaseClass::exit() {
    logDebug("exit()");
}

void BaseClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

SaveValue BaseClass::getFromDB(const std::string& key, const SaveValue& defaultValue) {
    MySqlLite* store = MySqlLite::getInstance();
    if (!store) {
        logWarning(kTag, "getFromDB(" + key + ") @ セーブデータが開かれていません");
        return defaultValue;
    }
    const auto it = store->data.find(key);
    // A key holding null counts as absent, so callers cannot tell the two apart.
    if (it == store->data.end() || it->second.isNullOrUnset()) return defaultValue;
    return it->second;
}

void BaseClass::setForDB(const std::string& key, const SaveValue& value, bool flush) {
    MySqlLite* store = MySqlLite::getInstance();
    if (!store) {
        logWarning(kTag, "setForDB(" + key + ") @ セーブデータが開かれていません");
        return;
    }
    // Creates or overwrites the entry in memory; getFromDB sees it at once, but without flush it
    // waits for a later flushDB.
    store->data[key] = value;
    if (flush) flushDB();
}

void BaseClass::flushDB() {
    MySqlLite* store = MySqlLite::getInstance();
    if (!store) {
        logWarning(kTag, "flushDB() @ セーブデータが開かれていません");
        return;
    }
    store->flush();
}

void BaseClass::logDebug(std::string_view text) const {
    if (!isEnabledDebugLog) return;
    Log::write(text);
    logInfo(name, text);
}

void BaseClass::logInfo(std::string_view text) const {
    Log::write(std::string("INFO: ").append(text));
    logInfo(name, text);
}

// The first line goes out through Log::write, and just the tagged one reaches Log::warning.
void BaseClass::logWarning(std::string_view text) const {
    Log::write(std::string("WARNING: ").append(text));
    logWarning(name, text);
}

void BaseClass::logError(std::string_view text) const {
    Log::write(std::string("ERROR: ").append(text));
    logError(name, text);
}

}  // namespace tovinka::system
