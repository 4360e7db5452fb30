// The interface pieces drawn to the full size of their canvas: button bodies,
// captioned and round buttons, switches, panels, bars, badges and banners.
#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/atlas/Canvas.h"
#include "tools/assetgen/atlas/Font.h"
#include "tools/assetgen/atlas/Style.h"

namespace atlasgen {

using Glyph = std::function<void(Canvas&, const Pen&)>;

// Nine-slice button body filling the canvas.
void DrawButtonBody(Canvas& c, Rgba colour, float radius = 30);
// A button with a caption and/or a glyph on its face (glyph left of the caption
// when both are given).
void DrawCaptionButton(Canvas& c, const Font& f, Rgba colour, const std::string& caption, const Glyph& glyph = {});
// A round button with a glyph.
void DrawRoundButton(Canvas& c, Rgba colour, const Glyph& glyph);
// The on/off switch of the options: a pill with the knob right (on) or left (off).
void DrawToggle(Canvas& c, const Font& f, bool on);
// A rounded panel; `rim` is the outline colour, `shade` the depth of the bottom shade in pixels.
void DrawPanel(Canvas& c, Rgba fill, Rgba rim, float radius, float line, float shade);
// A frame drawn only as its border band (the centre stays clear).
void DrawFrame(Canvas& c, Rgba colour, float radius, float band);
// Progress-bar groove and fill.
void DrawBarFrame(Canvas& c);
void DrawBarFill(Canvas& c, Rgba colour);
// A tab header: a rounded-top tab, bright when selected.
void DrawTab(Canvas& c, bool on);
// A small ribbon tag with a word or a glyph (marks on item buttons).
void DrawTag(Canvas& c, const Font& f, Rgba colour, const std::string& word, const Glyph& glyph = {});
// A wide ribbon banner with a word or a glyph (result titles).
void DrawBanner(Canvas& c, const Font& f, Rgba colour, const std::string& word, const Glyph& glyph = {});

}  // namespace atlasgen
