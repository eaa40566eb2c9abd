#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovinka::data::Master {

// The daily missions and the achievements of "Achievement.csv", each table keyed by the number's text.
class AchievementMaster {
public:
    using Row = std::vector<std::string>;

    // Orders decimal keys by value ("2" before "10"), so walking a table goes by number.
    struct NumberTextLess {
        bool operator()(const std::string& a, const std::string& b) const {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        }
    };
    using Table = std::map<std::string, Row, NumberTextLess>;

    static constexpr size_t COLUMNS = 9;

    explicit AchievementMaster(std::string_view achievementText);

    // The records whose kind code is "daily". The rows are the file's own; the achievement screen
    // writes its progress and received mark into cells 9 and 10.
    Table& dailyList() { return daily_; }
    // Every other record.
    Table& achievementList() { return achievement_; }

private:
    Table daily_;
    Table achievement_;
};

}  // namespace tovinka::data::Master
