// Text for the interface: colour tags, line breaking and glyph placement, shared
// by the text mesh and the rich-text label.
//
// Colour tags (when encoding is on), the way the game's texts write them:
//   [rrggbb]    switch to that colour (hex), keeping the current alpha
//   [rrggbbaa]  switch to that colour and alpha
//   [-]         back to the colour before the last switch
//   [b] [/b]  [i] [/i]  [u] [/u]  [s] [/s]   bold, italic, underline, strike-through
//   [c] [/c]    ignore colour tags inside: the text keeps the label's colour
// The label's own alpha always multiplies, so fading a label fades every
// colour in it. Anything else in brackets ("[variant 0]") is ordinary text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteGeometry.h"

namespace eng {

struct StyledChar {
    char32_t c = 0;
    Color color;
    FontStyle style = FontStyle::Normal;
    bool underline = false;
    bool strike = false;
};

std::vector<StyledChar> ParseRichText(std::u32string_view text, const Color& color, FontStyle style, bool encoding);
// The text with its tags taken out (what a player reads).
std::string StripRichText(std::string_view text);

enum class TextAlignment { Left, Center, Right };

struct TextSettings {
    float size = 16;  // font size, in the caller's units
    FontStyle style = FontStyle::Normal;
    Color color = Color::White();
    bool encoding = true;
    TextAlignment alignment = TextAlignment::Left;
    float spacingX = 0;     // extra room after each character
    float spacingY = 0;     // extra room between lines
    float lineSpacing = 1;  // multiplies the font's line height
    float wrapWidth = 0;    // break lines longer than this; 0 never breaks
    int maxLines = 0;       // 0: any number
    int maxChars = 0;       // characters shown, tags not counted; 0: all
    float tabSize = 4;      // in widths of a space
};

struct PrintedGlyph {
    Vector2 min, max;  // block units, origin at the block's top left, y up
    Rect atlas;        // pixels of the font atlas (rows top down)
    Color color;
};

struct PrintedText {
    std::vector<PrintedGlyph> glyphs;
    std::vector<float> lineWidths;
    Vector2 size{0, 0};     // the printed block
    bool truncated = false;  // lines fell beyond maxLines
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

// Lays the text out. Lines are aligned within `alignWidth` (the widest line
// when 0 or less).
void PrintText(Font& font, std::u32string_view text, const TextSettings& settings, float alignWidth,
               PrintedText* out);

// The printed glyphs as quads, moved by `offset` and scaled by `scale`.
void AppendPrintedText(UIMeshData& mesh, const Font& font, const PrintedText& text, Vector2 offset, float scale,
                       const Color* overrideColor = nullptr);

}  // namespace eng
