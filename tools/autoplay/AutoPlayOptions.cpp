/*
 * Turns the runner's argument list into one options object in a single pass from left to right.
 * The pass checks each value on its own, and rules that join two options wait until the loop has
 * ended, so the order on the command line does not matter. The first problem ends the parse with
 * its reason in error and no options. A repeated option keeps its last value.
 */
#include "autoplay/AutoPlayOptions.h"

#include <charconv>
#include <filesystem>

#include "data/DebugPreset.h"

namespace tovinka::tools {
namespace {

// The text must be a number from end to end: "12x" stops at the x and fails, a number too large
// for T gives an error code, and an unsigned T takes no minus sign.
template <typename T>
bool wholeNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::optional<AutoPlayOptions> AutoPlayOptions::parse(const std::vector<std::string>& args,
                                                      std::string& error) {
    AutoPlayOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help only sets a flag and the loop goes on, so a bad argument after it still fails the
        // parse.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        // The options without a value are dealt with above, so whatever gets here needs a
        // following argument.
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
            return std::nullopt;
        }
        // Stepping i here keeps the loop from reading the value as the next option.
        const std::string& value = args[++i];
        if (arg == "--days") {
            if (!wholeNumber(value, options.days) || options.days < 1 || options.days > MAX_DAYS) {
                error =
                    "--days takes a whole number from 1 to " + std::to_string(MAX_DAYS) + ", not " + value;
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!wholeNumber(value, options.seed)) {
                error = "--seed takes a whole number, not " + value;
                return std::nullopt;
            }
        } else if (arg == "--preset") {
            // "new" stands for no preset and is accepted without a lookup.
            if (value != "new" && !data::DebugPreset::fromName(value)) {
                error = "unknown preset " + value + " (known: new, ed1, ed2, restore1, restore2)";
                return std::nullopt;
            }
            options.preset = value;
        } else if (arg == "--save") {
            options.save = value;
        } else if (arg == "--csv") {
            options.csv = value;
        } else if (arg == "--chart") {
            options.chart = value;
        } else if (arg == "--log") {
            options.log = value;
        } else if (arg == "--assets") {
            options.assets = value;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Because "new" is also the default, a save together with an explicit "--preset new" passes.
    if (!options.save.empty() && options.preset != "new") {
        error = "--save and --preset cannot be used together";
        return std::nullopt;
    }
    if (!options.save.empty() && !std::filesystem::is_regular_file(options.save)) {
        error = "the save " + options.save + " is missing";
        return std::nullopt;
    }
    return options;
}

std::string AutoPlayOptions::usage() {
    return "tovinka-autoplay [--days N] [--seed N] [--preset new|ed1|ed2|restore1|restore2 | --save FILE]\n"
           "                 [--csv FILE] [--chart FILE.png] [--log FILE] [--assets DIR] [--quiet]\n"
           "Plays N simulated days (30 by default) headless on a scratch storage folder, with the balance "
           "log\n"
           "on for this run only, and prints a summary per day and at the end.\n"
           "  --csv    one row of plain numbers per day, with a header row\n"
           "  --chart  a PNG of money and sales per day on a log scale\n"
           "  --log    the balance log in the developer popup's copy form\n";
}

}  // namespace tovinka::tools
