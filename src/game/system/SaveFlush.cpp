#include "system/SaveFlush.h"

#include <sqlite3.h>

#include "system/BaseClass.h"
#include "system/SaveFormat.h"

namespace tovinka::system {

namespace {

constexpr const char* kTag = "OneSQL";

// Where a statement takes its three parameters.
struct Slots {
    int key;
    int value;
    int type;
};

Slots slotsOf(const platform::SqliteStatement& statement) {
    return Slots{statement.parameterIndex(":key"), statement.parameterIndex(":value"),
                 statement.parameterIndex(":type")};
}

// Parameters are bound in place: the key and the encoded texts outlive the step, and the reset after it
// lets go of them.
int run(platform::SqliteStatement& statement, const Slots& slots, const std::string& key,
        const SaveFormat::Csv* encoded) {
    statement.bindTextInPlace(slots.key, key);
    if (encoded) {
        statement.bindTextInPlace(slots.value, encoded->csv);
        statement.bindTextInPlace(slots.type, encoded->type);
    }
    const int rc = statement.step();
    statement.reset();
    return rc;
}

}  // namespace

bool SaveFlush::fail(const char* what, const std::string& key) {
    failure_ = std::string(what) + "に失敗したためセーブを取り消します。キー: " + key + " (" +
               connection_.errorMessage() + ")";
    return false;
}

bool SaveFlush::write(SaveMap& data, SaveMap& snapshot, const Statements& sql) {
    if (!sql.create.empty() && !connection_.exec(sql.create)) return fail("表の作成", "-");
    platform::SqliteStatement* insert = connection_.cached(sql.insert);
    platform::SqliteStatement* update = connection_.cached(sql.update);
    platform::SqliteStatement* remove = connection_.cached(sql.remove);
    if (!insert || !update || !remove) {
        prepared_ = false;
        failure_ = "セーブ用の文を準備できません: " + connection_.errorMessage();
        return false;
    }
    const Slots insertSlots = slotsOf(*insert), updateSlots = slotsOf(*update), removeSlots = slotsOf(*remove);

    // Both maps are ordered by key, so the snapshot is walked alongside `data` instead of searched.
    auto last = snapshot.begin();
    for (auto& [key, value] : data) {
        while (last != snapshot.end() && last->first < key) ++last;
        if (last == snapshot.end() || key < last->first) last = snapshot.emplace_hint(last, key, SaveValue::null());
        if (value.isNullOrUnset()) {
            if (run(*remove, removeSlots, key, nullptr) != SQLITE_DONE) return fail("削除", key);
            if (trace_) BaseClass::logInfo(kTag, "DELETE " + key);
            written_.emplace_back(last, SaveValue::null());
            continue;
        }
        const bool stored = !last->second.isNullOrUnset();
        if (stored && value.looselyEquals(last->second)) continue;
        const SaveFormat::Csv encoded = SaveFormat::encode(value);
        // The table may disagree with the snapshot (a stored SQL NULL reads as nothing stored, a row may
        // have gone): an insert that meets the row becomes an update, an update that finds none an insert.
        int rc = stored ? run(*update, updateSlots, key, &encoded) : run(*insert, insertSlots, key, &encoded);
        bool written = rc == SQLITE_DONE && (!stored || connection_.changes() == 1);
        if (!written && (stored ? rc == SQLITE_DONE : rc == SQLITE_CONSTRAINT_PRIMARYKEY)) {
            BaseClass::logWarning(kTag, "表とスナップショットが食い違うため書き方を変えます。キー: " + key);
            rc = stored ? run(*insert, insertSlots, key, &encoded) : run(*update, updateSlots, key, &encoded);
            written = rc == SQLITE_DONE && (stored || connection_.changes() == 1);
        }
        if (!written) return fail(stored ? "更新" : "追加", key);
        if (trace_) {
            BaseClass::logInfo(kTag, std::string(stored ? "UPDATE " : "INSERT ") + key + " = " + encoded.csv +
                                         " (" + encoded.type + ")");
        }
        written_.emplace_back(last, value);
    }
    return true;
}

void SaveFlush::takeIntoSnapshot() {
    for (auto& [entry, value] : written_) entry->second = std::move(value);
    written_.clear();
}

}  // namespace tovinka::system
