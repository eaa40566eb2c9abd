#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

// Scripted runs on a save shaped by a first run: a new game played through the opening tutorial (once per
// build, see SeedSaves), then rows of its save database replaced; the database is read after each run.
class SeededPlayTest : public PlayScriptTest {
protected:
    // From the title to the farm on a phone, where the idle bonus and the static overlay may stand in front
    // at arrival: both are closed.
    static std::string phoneToFarm() {
        return pastConsentScript() + "tap @startButton\nwait 80\n"
               "tap-if @close_btn\nwait 10\ntap-if @okButton\nwait 40\nwait-for @captureButton 600\nwait 20\n";
    }
    std::string saved(const std::string& key) {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'");
    }
    void setSaved(const std::string& key, const std::string& value) {
        query("UPDATE etc_data_tovinka SET value = '" + value + "' WHERE key = '" + key + "'");
        ASSERT_EQ(saved(key), value) << key;
    }
    // Rows ("a\tb\t" lines) for a key of the list-of-lists type: a list saved empty has the plain list's
    // type, under which rows would not load.
    void setSavedRows(const std::string& key, const std::string& rows) {
        query("UPDATE etc_data_tovinka SET value = '" + rows + "', type = 'AA' WHERE key = '" + key + "'");
        ASSERT_EQ(query("SELECT type FROM etc_data_tovinka WHERE key = '" + key + "'"), "AA") << key;
        ASSERT_EQ(saved(key), rows) << key;
    }
    void seedSave(const std::vector<std::pair<std::string, std::string>>& values) {
        ASSERT_TRUE(playSeed(pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
                             "wait-for @captureButton 600\nwait 10\nquit\n"))
            << output;
        for (const auto& [key, value] : values) setSaved(key, value);
    }
    std::string shot(const std::string& name) { return (dir / name).string(); }
    // The text of the first text field whose path ends with `suffix` in a display-tree listing written by
    // the script's dump-tree; empty when there is none.
    std::string shownText(const std::string& listing, const std::string& suffix) {
        std::istringstream lines(read(dir / listing));
        for (std::string line; std::getline(lines, line);) {
            const std::string path = line.substr(0, line.find('\t'));
            const auto text = line.find("\ttext=\"");
            if (text == std::string::npos || path.size() < suffix.size() ||
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            return line.substr(text + 7, line.size() - text - 8);
        }
        return "";
    }
    bool shotTaken(const std::string& name) {
        return std::filesystem::exists(dir / name) && std::filesystem::file_size(dir / name) > 1000;
    }
    // A saved facility row's level ("no\tlevel\t..." lines), -99 when the row is missing.
    int savedLevel(const std::string& key, int no) {
        std::stringstream rows(saved(key));
        for (std::string line; std::getline(rows, line);) {
            if (line.rfind(std::to_string(no) + "\t", 0) == 0) return std::stoi(line.substr(line.find('\t') + 1));
        }
        return -99;
    }
    // The local wall clock `seconds` ago, as the save writes its dates.
    static std::string stampSecondsAgo(int seconds) {
        const std::time_t at = std::time(nullptr) - seconds;
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&at));
        return stamp;
    }
    // The row of a display-tree listing (written by the script's dump-tree) whose path ends with
    // `pathEnd`, e.g. "/textPop"; empty when there is none.
    std::string treeRow(const std::string& listing, const std::string& pathEnd) {
        std::ifstream in(dir / listing);
        for (std::string row; std::getline(in, row);) {
            const std::string path = row.substr(0, row.find('\t'));
            if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
                return row;
            }
        }
        return "";
    }
};

}  // namespace tovinka::testing
