/*
 * Works out the OS name and version from the device's texts and compares version numbers. Both
 * answers are cached at their first use, and the version depends on the name, because the OS
 * decides which word of the text holds it. The answers stay as they are until refresh empties the
 * cache.
 */
#include "system/OSInfo.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/device/Device.h"
#include "system/BaseClass.h"

namespace tovinka::system {

namespace {

struct Cache {
    std::optional<std::string> name;
    std::optional<std::string> ver;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Words are split at whitespace and counted from 0: index 2 of "iPhone OS 17.4" is "17.4". A text
// with too few words throws, which osVer turns into "-1".
std::string word(const std::string& text, size_t index) {
    std::istringstream in(text);
    std::string w;
    for (size_t i = 0; in >> w; ++i) {
        if (i == index) return w;
    }
    throw std::runtime_error("no word " + std::to_string(index) + " in \"" + text + "\"");
}

// The first three "."-separated parts as leading integers; missing or non-numeric parts count 0.
std::vector<long> versionParts(const std::string& ver) {
    std::vector<long> parts(3, 0);
    size_t start = 0;
    // "17.4" gives 17, 4, 0: the loop ends at the last part and the preset zero stands for the
    // missing one. A fourth part is not read.
    for (int i = 0; i < 3 && start <= ver.size(); ++i) {
        const size_t dot = ver.find('.', start);
        const std::string part =
            ver.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        parts[i] = std::strtol(part.c_str(), nullptr, 10);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

const std::string& OSInfo::osName() {
    Cache& c = cache();
    if (!c.name) {
        const auto& device = platform::Device::instance();
        if (device.manufacturer().find("iOS") != std::string::npos) {
            c.name = IOS;
        } else if (device.manufacturer().find("Android") != std::string::npos) {
            c.name = ANDROID;
        } else if (device.osText().find("Windows") != std::string::npos) {
            c.name = WINDOWS;
        } else {
            c.name = OTHER;
        }
    }
    return *c.name;
}

const std::string& OSInfo::osVer() {
    Cache& c = cache();
    if (!c.ver) {
        try {
            const std::string& os = platform::Device::instance().osText();
            if (isIos()) {
                c.ver = word(os, 2);
            } else if (isWindows()) {
                c.ver = word(os, 1);
            } else {
                c.ver = "-1";
            }
        } catch (const std::exception& e) {
            BaseClass::logError("OSInfo", "OS バージョンの取得に失敗。");
            BaseClass::logError("OSInfo", e.what());
            // The failure is cached too, so it is logged once and not at each call.
            c.ver = "-1";
        }
    }
    return *c.ver;
}

int OSInfo::compCurrentOSVer(const std::string& targetVer) {
    if (isAndroid()) throw std::runtime_error("Android のバージョン比較は未サポートです。");
    return compOSVer(osVer(), targetVer);
}

int OSInfo::compOSVer(const std::string& ver1, const std::string& ver2) {
    const auto a = versionParts(ver1);
    const auto b = versionParts(ver2);
    // The first differing part decides, compared as a number: 10.0 is later than 9.3, which a text
    // comparison would reverse.
    for (size_t i = 0; i < 3; ++i) {
        if (a[i] > b[i]) return 1;
        if (a[i] < b[i]) return -1;
    }
    return 0;
}

// References returned earlier by osName and osVer end here, because the strings they refer to are
// destroyed.
void OSInfo::refresh() {
    cache() = Cache{};
}

}  // namespace tovinka::system
