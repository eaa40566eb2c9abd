/*
 * Deletes temporary files left next to the save files, matching them by name alone, so it must run
 * while no save is being written.
 */
#include "system/LeftoverFiles.h"

#include <set>

#include "platform/files/Files.h"
#include "system/BaseClass.h"

namespace tovinka::system {

namespace {

std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// For "/data/save.db", "save.db.part-Ab12Cd" matches (13 characters plus any 6), as do "save.db" +
// "tmp" and its "-journal"; "save.db" itself matches none.
bool isLeftoverOf(const std::string& own, const std::string& name) {
    const std::string base = own.substr(own.rfind('/') + 1);
    const std::string part = base + ".part-";
    if (name.size() == part.size() + 6 && name.compare(0, part.size(), part) == 0) return true;
    return name == base + "tmp" || name == base + "tmp-journal";
}

}  // namespace

void LeftoverFiles::removeBeside(const std::vector<std::string>& own) {
    platform::Files& files = platform::Files::instance();
    std::set<std::string> folders;
    // The set lists a folder shared by several saves only once.
    for (const std::string& path : own) folders.insert(folderOf(path));
    for (const std::string& folder : folders) {
        for (const std::string& name : files.listFolder(folder)) {
            bool leftover = false;
            // The folder must match too: a matching name in another save's folder is kept.
            for (const std::string& path : own) leftover = leftover || (folderOf(path) == folder && isLeftoverOf(path, name));
            if (!leftover) continue;
            const std::string path = folder + "/" + name;
            if (files.remove(path) == platform::FileError::None)
                BaseClass::logInfo("OneSQL", "前回の残りファイルを削除しました: " + path);
        }
    }
}

}  // namespace tovinka::system
