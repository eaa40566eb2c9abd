// Writes the empty, read-only master database the game requires in its install folder.
// Usage: make_master_db <output path>

#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_master_db <output path>\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string staging = path + ".part";
    std::remove(staging.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(staging.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "make_master_db: cannot create %s: %s\n", staging.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    // Writing the header page makes a complete database file with no tables.
    const int rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) std::fprintf(stderr, "make_master_db: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    if (rc != SQLITE_OK || std::rename(staging.c_str(), path.c_str()) != 0) {
        std::remove(staging.c_str());
        return 1;
    }
    return 0;
}
