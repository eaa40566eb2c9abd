#pragma once

#include <string>

namespace tovinka::system {

class MySqlLite;

// Stamps the install and activity dates into the save store at every start.
class MyDB {
public:
    // Sets `install` and `install_date_label` when `install` reads as 0, `active_label` always, to
    // today's local date ("2024-03-07"), then flushes the store.
    void _install(MySqlLite& store);
    // The store last given to _install.
    MySqlLite* so() const { return so_; }
    // The local date of the wall clock as "YYYY-MM-DD".
    static std::string todayText();

private:
    MySqlLite* so_ = nullptr;
};

}  // namespace tovinka::system
