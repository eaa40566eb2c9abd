/*
 * Formats the wall clock as a local date and writes it into the store, keeping the first install
 * date and renewing the activity date on each call.
 */
#include "system/MyDB.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Clock.h"
#include "system/MySqlLite.h"

namespace tovinka::system {

std::string MyDB::todayText() {
    const std::time_t seconds = static_cast<std::time_t>(platform::Clock::instance().wallMs() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 give "2024-03".
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

void MyDB::_install(MySqlLite& store) {
    so_ = &store;
    const std::string today = todayText();
    auto install = store.data.find("install");
    if (install == store.data.end() || install->second.toInt() == 0) {
        store.data["install"] = 1;
        store.data["install_date_label"] = today;
    }
    store.data["active_label"] = today;
    store.flush();
}

}  // namespace tovinka::system
