#include "tools/assetgen/atlas/AppIcon.h"

#include "tools/assetgen/atlas/Canvas.h"
#include "tools/assetgen/atlas/Output.h"
#include "tools/assetgen/atlas/Style.h"

namespace atlasgen {

void WriteAppIcon(const std::filesystem::path& path) {
    Canvas c(kAppIconSize, kAppIconSize);
    const Pen p = Pen::Fit(c);
    // The tile: warm sky fading to the light blue of the stage's sky.
    const Shape tile = p.Rect(4, 4, 96, 96, 20);
    c.Fill(Grow(tile, p.L(3)), pal::kInk);
    c.Fill(tile, VerticalGradient(Hex(0xFFCE8C), pal::kSky, p.P(0, 4).y, p.P(0, 96).y));
    // The belt, seen a little from above, with its ribs.
    Sticker(c, p.Rect(10, 66, 90, 86, 6), Hex(0x3A4260), p.L(2.5f));
    for (float x : {22.0f, 38.0f, 54.0f, 70.0f}) c.Fill(p.Rect(x, 70, x + 6, 82, 2), Hex(0x5A6488));
    // A crate on the belt, squashed by the blow.
    Sticker(c, p.Rect(32, 50, 68, 70, 4), pal::kOrange, p.L(2.5f));
    c.Fill(p.Rect(32, 57, 68, 61), Shade(pal::kOrange, 0.35f));
    // The crusher: rod, collar and head with its red striking plate.
    Sticker(c, p.Rect(45, 4, 55, 30, 2), pal::kSilver, p.L(2.5f));
    Sticker(c, p.Rect(40, 22, 60, 30, 3), pal::kDarkGrey, p.L(2.5f));
    Sticker(c, p.Rect(24, 28, 76, 44, 5), pal::kGrey, p.L(2.5f));
    Sticker(c, p.Rect(22, 42, 78, 50, 3), pal::kRed, p.L(2.5f));
    // Sparks of the hit.
    c.Fill(p.Star(16, 48, 7, 3, 4), pal::kYellow);
    c.Fill(p.Star(85, 44, 6, 2.5f, 4), pal::kYellow);
    WritePng(path, kAppIconSize, kAppIconSize, c.ToRgba8(), /*best=*/true);
}

}  // namespace atlasgen
