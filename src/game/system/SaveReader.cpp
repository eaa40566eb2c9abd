/*
 * Turns the loosely typed values of a store's map into typed fields. The keyed readers first ask
 * `present`, so an absent, null or unset key returns silently and leaves the caller's field alone.
 * The single-number readers share `checkedNumber`, which refuses a number below the minimum, and
 * then cut one above the maximum themselves. The list readers drop or trim single elements and
 * keep the rest. The map itself is not changed.
 */
#include "system/SaveReader.h"

#include <time.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"

namespace tovinka::system {
namespace {

// A date text in the C library's local date-and-time forms ("%c", then "%x %X"), as older saves or
// other devices may have written it; the whole text must be used up.
std::optional<int64_t> parseLocaleDate(const std::string& text) {
    for (const char* form : {"%c", "%x %X"}) {
        // Zeroed anew for each form, so that fields filled by a failed first try do not leak into
        // the second.
        struct tm local {};
        const char* end = strptime(text.c_str(), form, &local);
        if (!end) continue;
        while (*end == ' ') ++end;
        // Trailing blanks are allowed; any other leftover fails the form, so a text is not read
        // halfway.
        if (*end != '\0') continue;
        platform::LocalDate::Fields fields;
        // `struct tm` counts years from 1900 and months from 0: March 2024 arrives as 124 and 2
        // and becomes 2024 and 3.
        fields.year = local.tm_year + 1900;
        fields.month = local.tm_mon + 1;
        fields.day = local.tm_mday;
        fields.hour = local.tm_hour;
        fields.minute = local.tm_min;
        fields.second = local.tm_sec;
        return platform::LocalDate::fromFields(fields);
    }
    return std::nullopt;
}

}  // namespace

// Texts count because numbers stored as scalars or in general lists come back from the table as
// texts: a saved 5 is read as "5".
std::optional<double> SaveReader::numberOf(const SaveValue& value) {
    if (value.isNumber()) return value.toNumber();
    if (const auto* text = value.getIf<std::string>()) return SaveValue::parseNumber(*text);
    return std::nullopt;
}

std::optional<double> SaveReader::cell(const SaveList& row, size_t index, double min, double max) {
    if (index >= row.size()) return std::nullopt;
    const auto n = numberOf(row[index]);
    // NaN would pass both range comparisons below, so it has to be stopped here.
    if (!n || !std::isfinite(*n)) return std::nullopt;
    // The range applies to the number after the cut: with 0 to 10, 10.9 gives 10 and -0.5 counts
    // as 0.
    const double cut = std::trunc(*n);
    if (cut < min || cut > max) return std::nullopt;
    return cut;
}

// The pointer refers into the store's map, so use it before that entry can be replaced or erased.
const SaveValue* SaveReader::present(const std::string& key) const {
    const auto it = data_.find(key);
    if (it == data_.end() || it->second.isNullOrUnset()) return nullptr;
    return &it->second;
}

void SaveReader::flag(const std::string& key, bool& field) const {
    const SaveValue* v = present(key);
    if (!v) return;
    if (const bool* b = v->getIf<bool>()) {
        field = *b;
    } else {
        rejected(key, *v, "is not a flag");
    }
}

std::optional<double> SaveReader::wholeNumber(const std::string& key, double min, double max) const {
    const SaveValue* v = present(key);
    if (!v) return std::nullopt;
    // Here the minimum meets the number before the cut, so with a minimum of 0 a stored -0.5 is
    // rejected, although `cell` would take it.
    const auto number = checkedNumber(key, *v, min);
    if (!number) return std::nullopt;
    double cut = std::trunc(*number);
    // With a maximum of 255, a stored 300.7 becomes 300, is logged and comes back as 255.
    if (cut > max) {
        log(key + " " + SaveValue::numberText(cut) + " is above " + SaveValue::numberText(max) +
            "; it is cut to it");
        cut = max;
    }
    return cut;
}

void SaveReader::real(const std::string& key, double& field, double min, double max) const {
    const SaveValue* v = present(key);
    if (!v) return;
    const auto number = checkedNumber(key, *v, min);
    if (!number) return;
    // Unlike `wholeNumber`, this keeps the fraction and cuts to the maximum without a log line.
    field = std::min(*number, max);
}

void SaveReader::text(const std::string& key, std::string& field) const {
    const SaveValue* v = present(key);
    if (!v) return;
    if (const auto* t = v->getIf<std::string>()) {
        field = *t;
    } else {
        rejected(key, *v, "is not a text");
    }
}

void SaveReader::date(const std::string& key, int64_t& field, int64_t never) const {
    const SaveValue* v = present(key);
    if (!v) return;
    const auto* t = v->getIf<std::string>();
    // The fixed form goes first; the local forms are tried just for a text it refuses. A hit there
    // is logged with its reading, since the result depends on the device's locale.
    std::optional<int64_t> parsed = t ? platform::LocalDate::parse(*t) : std::nullopt;
    if (!parsed && t) {
        parsed = parseLocaleDate(*t);
        if (parsed)
            log(key + " \"" + *t + "\" read in the local form as " + platform::LocalDate::format(*parsed));
    }
    if (parsed) {
        field = *parsed;
    } else {
        log(key + " \"" + v->toText() + "\" is not a date; it reads as " +
            platform::LocalDate::format(never));
        // A present but unreadable date overwrites the field, where the other readers would keep
        // the first-run value.
        field = never;
    }
}

const SaveList* SaveReader::list(const std::string& key) const {
    const SaveValue* v = present(key);
    if (!v) return nullptr;
    // Typed vectors such as `VectorUint` are another kind and are rejected here; `uints` takes
    // both.
    if (const auto* l = v->getIf<SaveList>()) return l;
    rejected(key, *v, "is not a list");
    return nullptr;
}

// With 3 to 5 cells, a row of 2 is skipped and a row of 7 keeps 5. Skipped rows close up, so an
// index in the result may differ from the stored index, which is the one logged.
std::vector<SaveList> SaveReader::rows(const std::string& key, size_t minCells, size_t maxCells) const {
    std::vector<SaveList> result;
    const SaveList* l = list(key);
    if (!l) return result;
    for (size_t i = 0; i < l->size(); ++i) {
        const auto* row = (*l)[i].getIf<SaveList>();
        if (!row || row->size() < minCells) {
            log(key + " row " + std::to_string(i) + " \"" + (*l)[i].toText() +
                "\" is too short; it is skipped");
            continue;
        }
        // Trimming works on a copy, so the stored list keeps its extra cells.
        SaveList kept = *row;
        if (kept.size() > maxCells) {
            log(key + " row " + std::to_string(i) + " has " + std::to_string(kept.size()) +
                " cells; those after " + std::to_string(maxCells) + " are ignored");
            kept.resize(maxCells);
        }
        result.push_back(std::move(kept));
    }
    return result;
}

// nullopt means an absent key or a wrong kind; an empty vector means a list of which nothing was
// kept.
std::optional<std::vector<uint32_t>> SaveReader::uints(const std::string& key, uint32_t min,
                                                       uint32_t max) const {
    const SaveValue* v = present(key);
    if (!v) return std::nullopt;
    std::vector<uint32_t> result;
    if (const auto* vec = v->getIf<VectorUint>()) {
        for (uint32_t n : *vec) {
            if (n >= min && n <= max) {
                result.push_back(n);
            } else {
                log(key + " element " + std::to_string(n) + " is out of range; dropped");
            }
        }
        return result;
    }
    const auto* l = v->getIf<SaveList>();
    if (!l) {
        rejected(key, *v, "is not a list of numbers");
        return std::nullopt;
    }
    for (const SaveValue& e : *l) {
        const auto n = numberOf(e);
        // The range is checked before the cast, because casting a double outside the range of
        // `uint32_t` is undefined. 3.9 is kept as 3.
        if (n && std::isfinite(*n) && std::trunc(*n) >= min && std::trunc(*n) <= max) {
            result.push_back(static_cast<uint32_t>(std::trunc(*n)));
        } else {
            log(key + " element \"" + e.toText() + "\" is not a number from " + std::to_string(min) + " to " +
                std::to_string(max) + "; dropped");
        }
    }
    return result;
}

void SaveReader::log(const std::string& text) const {
    platform::Log::write(tag_ + text);
}

std::optional<double> SaveReader::checkedNumber(const std::string& key, const SaveValue& v,
                                                double min) const {
    const auto number = numberOf(v);
    if (!number) {
        rejected(key, v, "is not a number");
        return std::nullopt;
    }
    // Infinity is refused here too, so it is not cut to the maximum.
    if (!std::isfinite(*number) || *number < min) {
        rejected(key, v, "is out of range");
        return std::nullopt;
    }
    return number;
}

// The message holds only if the caller returns without touching its field.
void SaveReader::rejected(const std::string& key, const SaveValue& v, const char* why) const {
    log(key + " \"" + v.toText() + "\" " + why + "; the first-run value stays");
}

}  // namespace tovinka::system
