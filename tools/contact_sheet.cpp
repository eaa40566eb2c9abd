// Writes one PNG with a sample of every generated sprite picture, to check the art at a glance.
// Usage: contact_sheet [OUTPUT.png] [ASSETS_DIR]

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/Master/SheepMaster.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/ContactSheet.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/display/BitmapData.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so a missing CSV reaches
// SheepMaster as empty text.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tovinka;
    const std::string output = argc > 1 ? argv[1] : "contact_sheet.png";
    const std::string assets = argc > 2 ? argv[2] : TOVINKA_DEFAULT_ASSETS;
    auto& art = platform::ArtLibrary::instance();
    if (!art.load(assets + "/art")) {
        std::cerr << art.error() << "\n";
        return 2;
    }
    // This must outlive the drawing below: the lookup given to the sprite painters captures it by
    // reference and returns its address.
    const data::Master::SheepMaster sheep(readText(assets + "/textfile/SheepInfo.csv"),
                                          readText(assets + "/textfile/SheepSalesExp.csv"));
    // The painters are registered before compose() runs, so that the sheet is drawn with them
    // available.
    platform::painters::SpritePainters::registerSpritePainters(
        lib::SheepLooks::from([&sheep] { return &sheep; }));
    auto sheet = platform::painters::ContactSheet::compose(platform::painters::ContactSheet::sampleNames());
    // An unwritable output ends with 1, while art that does not load ends with 2 before anything
    // is drawn.
    if (!sheet->writePng(output)) {
        std::cerr << "cannot write " << output << "\n";
        return 1;
    }
    std::cout << output << "\n";
    return 0;
}
