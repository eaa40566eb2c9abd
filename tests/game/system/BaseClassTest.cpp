/*
 * Checks the exact log lines that BaseClass writes and how its store helpers read and save values.
 * Service is a minimal subclass that opens the helpers to the tests, and the store itself comes
 * from StoreFixture.
 */
#include <gtest/gtest.h>

#include "game/system/SaveValuePrinter.h"
#include "support/StoreFixture.h"
#include "system/BaseClass.h"

namespace tovinka::system::testing {
namespace {

// The using lines make the inherited helpers callable from outside the class.
class Service : public BaseClass {
public:
    Service() : BaseClass("Svc") {}
    using BaseClass::flushDB;
    using BaseClass::getFromDB;
    using BaseClass::logDebug;
    using BaseClass::logError;
    using BaseClass::logInfo;
    using BaseClass::logWarning;
    using BaseClass::setForDB;
};

using BaseClassTest = StoreFixture;

TEST_F(BaseClassTest, LogLinesHaveTheirExactShapes) {
    Service service;
    // Called with a name, the helpers write one line; called on an object they write two, so
    // logInfo("d") gives "INFO: d" and then "[Svc] d".
    BaseClass::logInfo("Main", "a");
    BaseClass::logWarning("Main", "b");
    BaseClass::logError("Main", "c");
    service.logInfo("d");
    service.logWarning("e");
    service.logError("f");
    service.logDebug("g");
    service.setDebugLogDisabled();
    service.logDebug("hidden");
    // Debug logging is off here, so the state changes but no onDeactivate() line is expected in
    // the list.
    service.onDeactivate();
    EXPECT_FALSE(service.active());
    service.setDebugLogEnabled();
    service.onActivate();
    EXPECT_TRUE(service.active());
    service.exit();
    const std::vector<std::string> expected = {
        "[Main] a",   "[Main] <WARNING> b", "[Main] <ERROR> c",   "INFO: d",         "[Svc] d",
        "WARNING: e", "[Svc] <WARNING> e",  "ERROR: f",           "[Svc] <ERROR> f", "g",
        "[Svc] g",    "onActivate()",       "[Svc] onActivate()", "exit()",          "[Svc] exit()",
    };
    EXPECT_EQ(platform::Log::history(), expected);
}

TEST_F(BaseClassTest, StoreAccessorsReadAndWriteTheOpenStore) {
    // With no store open yet, the default comes back.
    EXPECT_EQ(Service::getFromDB("k", 9), SaveValue(9));
    MySqlLite& store = open();
    store.data["zero"] = 0;
    store.data["empty"] = "";
    store.data["null"] = SaveValue::null();
    EXPECT_EQ(Service::getFromDB("missing", "d"), SaveValue("d"));
    // A stored null counts as missing, whereas 0 and "" are real values and win over the default.
    EXPECT_EQ(Service::getFromDB("null", "d"), SaveValue("d"));
    EXPECT_EQ(Service::getFromDB("zero", "d"), SaveValue(0));
    EXPECT_EQ(Service::getFromDB("empty", "d"), SaveValue(""));

    Service::setForDB("count", 3);
    EXPECT_FALSE(row(savePath(), "count").has_value());
    // The third argument saves at once, and the save takes the whole store: "count", until now
    // only in memory, reaches the file as well.
    Service::setForDB("first", 1.5, true);
    EXPECT_EQ(row(savePath(), "count")->first, "3");
    EXPECT_EQ(row(savePath(), "first")->first, "1.5");
    // A plain number comes back from the file as text, so callers convert it, as toInt() does
    // below.
    EXPECT_EQ(restart().data["count"], SaveValue("3"));
    EXPECT_EQ(Service::getFromDB("count", 0).toInt(), 3);
}

}  // namespace
}  // namespace tovinka::system::testing
