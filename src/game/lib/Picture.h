#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tovinka::platform {
class BitmapData;
}

namespace tovinka::lib {

// One art-library bitmap, named by its linkage name. Its pixels are made the first time they are
// needed (to show it or read them; its size is known without them), so frame sets of thousands of
// pictures cost only their names until something is drawn. The same object stands for the name everywhere: compare pictures by address.
class Picture {
public:
    explicit Picture(std::string linkage);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The art-library name.
    const std::string& linkage() const { return linkage_; }
    // The pixels, taken from the art library on first call. A name the library has no bitmap for gives
    // a 1 x 1 transparent image (the library writes the log line).
    const std::shared_ptr<platform::BitmapData>& bitmapData() const;
    // Width in pixels (known without painting).
    int width() const;
    // Height in pixels (known without painting).
    int height() const;
    // Whether the pixels have been made.
    bool isDrawn() const;

private:
    std::string linkage_;
    mutable std::shared_ptr<platform::BitmapData> data_;
};

using PicturePtr = std::shared_ptr<const Picture>;
// An ordered list of pictures that a looping sprite cycles through; an entry may be empty (null).
using PictureList = std::vector<PicturePtr>;

}  // namespace tovinka::lib
