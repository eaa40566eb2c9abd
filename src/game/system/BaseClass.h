#pragma once

#include <string>
#include <string_view>

#include "system/SaveValue.h"

namespace tovinka::system {

// Base of the platform services: a log tag with four levels of developer logging, an activity flag
// that follows suspend and resume, a debug-log switch, and static accessors of the save store.
class BaseClass {
public:
    // A service logging under `name`; debug lines are written from construction unless switched off.
    explicit BaseClass(std::string name, bool enableDebugLog = true);
    virtual ~BaseClass() = default;

    // Writes "[className] text".
    static void logInfo(std::string_view className, std::string_view text);
    // Writes "[className] <WARNING> text".
    static void logWarning(std::string_view className, std::string_view text);
    // Writes "[className] <ERROR> text".
    static void logError(std::string_view className, std::string_view text);

    // Logs "exit()"; subclasses that end something override it.
    virtual void exit();
    // Logs "onActivate()" and marks the service active.
    virtual void onActivate();
    // Logs "onDeactivate()" and marks the service inactive.
    virtual void onDeactivate();
    // Turns debug lines on.
    void setDebugLogEnabled() { isEnabledDebugLog = true; }
    // Turns debug lines off.
    void setDebugLogDisabled() { isEnabledDebugLog = false; }

    // Whether the service is active (false between a suspend and the next resume).
    bool active() const { return isActive; }

protected:
    // The store's value under `key`, or `defaultValue` when the store holds nothing (absent, null or
    // unset) there or no store is open; numbers come back as the store gives them (text after a restart).
    static SaveValue getFromDB(const std::string& key, const SaveValue& defaultValue);
    // Sets the store's value under `key`; with `flush` also writes the store's changes.
    static void setForDB(const std::string& key, const SaveValue& value, bool flush = false);
    // Writes the store's changed keys to the database.
    static void flushDB();

    // While debug lines are on: `text` alone, then the tagged info line.
    void logDebug(std::string_view text) const;
    // "INFO: text", then "[name] text".
    void logInfo(std::string_view text) const;
    // "WARNING: text", then "[name] <WARNING> text".
    void logWarning(std::string_view text) const;
    // "ERROR: text", then "[name] <ERROR> text".
    void logError(std::string_view text) const;

    std::string name;
    bool isActive = true;
    bool isEnabledDebugLog = true;
    bool isSupportedPlatform = true;
};

}  // namespace tovinka::system
