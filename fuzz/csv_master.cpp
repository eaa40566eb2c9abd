// A master file: any text in place of one of the seven, read by the CSV reader and built into the
// lookups with the six shipped files beside it.
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "data/Master/Master.h"
#include "platform/core/Log.h"
#include "utilities/CSVUtils.h"

using tovinka::data::Master::Master;

namespace {

std::array<std::string, 7> shippedTexts() {
    std::array<std::string, 7> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::ifstream in(std::string(TOVINKA_DEFAULT_ASSETS) + "/textfile/" + std::string(Master::FILES[i].first),
                         std::ios::binary);
        texts[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    static const std::array<std::string, 7> shipped = shippedTexts();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    tovinka::utilities::CSVUtils::CsvToArray(text, data[0] % 3);
    tovinka::utilities::CSVUtils::TsvToArray(text, 1);
    std::array<std::string, 7> texts = shipped;
    texts[data[0] % 7] = text;
    Master master;
    master.build(texts);
    tovinka::platform::Log::clearHistory();
    return 0;
}
