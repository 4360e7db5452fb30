// Words on sprites: captions are rasterised from DejaVu Sans Bold as distance
// fields (stb_truetype), so a caption is a Shape like any other and takes the same
// thick outline and drop shade as the buttons under it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/atlas/Shape.h"

namespace atlasgen {

class Font {
public:
    // Throws std::runtime_error naming the file when it cannot be read or parsed.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The caption centred on `centre`, with capitals `capHeight` pixels tall, shrunk
    // to fit `maxWidth` when given. `reach` is how far outside the letters the
    // field stays exact: the thickest outline it will be grown by.
    Shape Text(const std::string& text, V2 centre, float capHeight, float maxWidth = 0, float reach = 8) const;
    // Width in pixels of the text set with capitals `capHeight` tall.
    float Measure(const std::string& text, float capHeight) const;

    // Coverage bitmap (0..255) of small text for labels on the contact sheet.
    struct Bitmap {
        int w = 0, h = 0;
        std::vector<unsigned char> px;
    };
    Bitmap Label(const std::string& text, float pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Finds the bold DejaVu face: CRUSHLINE_FONT when set, else the Debian path.
std::string DefaultFontPath();

}  // namespace atlasgen
