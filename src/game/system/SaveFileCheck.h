#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::system {

// Checks a save database that came from outside (another device, through the game server) before it
// may take the place of the save: size, SQLite header, integrity, the exact table, every row's type
// code and value text, the number of the field's sheep and token records, and the savekey row.
class SaveFileCheck {
public:
    // A received save above this size is refused.
    static constexpr uint64_t MAX_BYTES = 20u * 1024u * 1024u;
    // The Base64 text of MAX_BYTES bytes.
    static constexpr uint64_t MAX_BASE64_CHARS = (MAX_BYTES + 2) / 3 * 4;

    // What is wrong with the bytes as a save file (size, SQLite header, rollback-journal mode); empty
    // when nothing is.
    static std::string problemOfBytes(const std::vector<uint8_t>& bytes);
    // What is wrong with the database file: it must hold exactly the table `table` with the save
    // columns, well-formed rows only, no more field records than FieldSaveLimits allows, and a scalar
    // row "savekey" holding `savekey`. Empty when nothing is.
    static std::string problemOfFile(const std::string& path, const std::string& table,
                                     const std::string& savekey);
    // Whether a stored value text is well formed for its type code.
    static bool isWellFormed(const std::string& code, const std::string& text);
};

}  // namespace tovinka::system
