/*
 * Turns tagged text into coloured, positioned quads in three stages. ParseRichText consumes the
 * tags and yields a flat list of styled characters, PrintText cuts that list into index ranges,
 * measures them and places glyphs and bars, and AppendPrintedText turns the result into mesh
 * quads. Wrapping, measuring and placing are separate passes that share the advance and kern
 * lambdas, so a change to spacing has to go through those or the widths no longer match the drawn
 * glyphs.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// The -1 for a character that is no hex digit is what ParseHex tests for, so a valid digit must
// stay at 0 or above.
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// The bytes of a hex colour tag body ("ff8000" or "ff800080"), or false.
bool ParseHex(std::u32string_view body, int* bytes, size_t count) {
    // The exact length both guards the indexing below and tells the two colour forms apart: six
    // characters pass only with a count of 3, eight only with 4. "ff8000" gives 255, 128, 0.
    if (body.size() != count * 2) return false;
    for (size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(body[i * 2]), lo = HexDigit(body[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    return true;
}

// The colours form a stack with the label's own colour at the bottom. It must never be empty,
// because back() is read for every character. The counters let the same tag nest: after [b][b][/b]
// the text is still bold.
struct TagState {
    std::vector<Color> colors;
    int bold = 0, italic = 0, underline = 0, strike = 0, ignoreColor = 0;
    float baseAlpha = 1;
};

// Applies the tag whose body is `body` (between the brackets); false when the
// body is no tag at all.
bool ApplyTag(std::u32string_view body, TagState& st) {
    int b[4];
    if (ParseHex(body, b, 3) || ParseHex(body, b, 4)) {
        // Inside [c] the tag is still consumed, so it does not show up as text, but the stack
        // stays as it is.
        if (st.ignoreColor) return true;
        // Only an explicit alpha is multiplied by the label's, since the inherited one already
        // contains it. With a label alpha of 0.5, [ff800080] gives 128 / 255 * 0.5, about 0.25,
        // and a following [00ff00] keeps that 0.25.
        const float a = body.size() == 8 ? b[3] / 255.0f * st.baseAlpha : st.colors.back().a;
        st.colors.push_back({b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, a});
        return true;
    }
    // Stopping at 0 keeps a stray closing tag from cancelling an opening tag that comes later.
    auto dec = [](int& n) { n = std::max(0, n - 1); };
    if (body == U"-") {
        if (!st.ignoreColor && st.colors.size() > 1) st.colors.pop_back();
    } else if (body == U"b") {
        ++st.bold;
    } else if (body == U"/b") {
        dec(st.bold);
    } else if (body == U"i") {
        ++st.italic;
    } else if (body == U"/i") {
        dec(st.italic);
    } else if (body == U"u") {
        ++st.underline;
    } else if (body == U"/u") {
        dec(st.underline);
    } else if (body == U"s") {
        ++st.strike;
    } else if (body == U"/s") {
        dec(st.strike);
    } else if (body == U"c") {
        ++st.ignoreColor;
    } else if (body == U"/c") {
        dec(st.ignoreColor);
    } else {
        // False tells ParseRichText to keep the bracket as ordinary text; an empty body, "[]",
        // ends here too.
        return false;
    }
    return true;
}

// Treats the style as bits, 1 for bold and 2 for italic. Tags can add to the base style but not
// take from it, so [/b] leaves a bold label bold.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    const int b = static_cast<int>(base) | (bold ? 1 : 0) | (italic ? 2 : 0);
    return static_cast<FontStyle>(b);
}

}  // namespace

// Line feeds stay in the result as characters for PrintText to break at. A tag left open lasts to
// the end of the text.
std::vector<StyledChar> ParseRichText(std::u32string_view text, const Color& color, FontStyle style, bool encoding) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    TagState st;
    st.colors.push_back(color);
    st.baseAlpha = color.a;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (encoding && c == U'[') {
            // A distance of 9 leaves eight characters between the brackets, just enough for
            // rrggbbaa. When no tag is found only the "[" is emitted and scanning goes on behind
            // it, so "[[b]" gives one bracket and then bold.
            const size_t close = text.find(U']', i + 1);
            // Tags are short; a far bracket is text, not a tag.
            if (close != std::u32string_view::npos && close - i <= 9 && ApplyTag(text.substr(i + 1, close - i - 1), st)) {
                i = close;
                continue;
            }
        }
        StyledChar sc;
        sc.c = c;
        sc.color = st.colors.back();
        sc.style = Combine(style, st.bold > 0, st.italic > 0);
        sc.underline = st.underline > 0;
        sc.strike = st.strike > 0;
        out.push_back(sc);
    }
    return out;
}

// Colour and style passed here do not matter, as only the characters are read back.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const StyledChar& c : ParseRichText(DecodeUtf8(text), Color::White(), FontStyle::Normal, true))
        AppendUtf8(out, c.c);
    return out;
}

namespace {

// The ideographic space U+3000 also counts as IsWide, so the wrapping code tests IsSpace first. A
// line feed is not a space here; it ends a line by itself.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
// East Asian text has no spaces; a line may break before any such character.
bool IsWide(char32_t c) { return c >= 0x2E80; }

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) of the styled characters
};

}  // namespace

void PrintText(Font& font, std::u32string_view text, const TextSettings& s, float alignWidth, PrintedText* out) {
    out->glyphs.clear();
    out->lineWidths.clear();
    out->size = {0, 0};
    out->truncated = false;

    std::vector<StyledChar> chars = ParseRichText(text, s.color, s.style, s.encoding);
    // The cut comes after parsing, so tags cost nothing, and before wrapping, so lines are broken
    // and measured from the kept characters alone.
    if (s.maxChars > 0 && chars.size() > static_cast<size_t>(s.maxChars)) chars.resize(static_cast<size_t>(s.maxChars));

    const float size = std::max(s.size, 0.0f);
    auto advance = [&](size_t i) -> float {
        const StyledChar& sc = chars[i];
        // A tab has a fixed width; it does not jump to the next multiple of tabSize.
        if (sc.c == U'\t') return font.Advance(U' ', size, sc.style) * s.tabSize + s.spacingX;
        return font.Advance(sc.c, size, sc.style) + s.spacingX;
    };
    // Kerning against the character before, within one line and one style.
    auto kern = [&](size_t i, size_t lineBegin) -> float {
        if (i <= lineBegin || chars[i - 1].style != chars[i].style || chars[i].c == U'\t') return 0.0f;
        return font.Kerning(chars[i - 1].c, chars[i].c, size, chars[i].style);
    };

    // Break into lines: at line feeds, and where a line would pass the wrap width,
    // at the last space (or before a wide character), or mid-word when a single
    // word is longer than the whole line.
    std::vector<Line> lines;
    std::vector<float> widths;
    {
        Line line{0, 0};
        float pen = 0;
        size_t breakAt = std::u32string_view::npos;  // index of the space (or wide char) to break at
        for (size_t i = 0; i < chars.size(); ++i) {
            const char32_t c = chars[i].c;
            if (c == U'\n') {
                line.end = i;
                lines.push_back(line);
                // The line feed belongs to neither line. Text ending in one gets an empty last
                // line: "a" and a line feed make two lines.
                line = {i + 1, i + 1};
                pen = 0;
                breakAt = std::u32string_view::npos;
                continue;
            }
            const float a = advance(i) + kern(i, line.begin);
            // The spacing after the last character does not count against the width. Requiring i >
            // line.begin gives every wrapped line at least one character, however narrow the
            // width, and a space never causes a break but hangs over the edge.
            if (s.wrapWidth > 0 && pen + a - s.spacingX > s.wrapWidth && i > line.begin && !IsSpace(c)) {
                // With characters 10 wide and a wrap width of 50, "abc def" overflows at "e"
                // (index 5, 60 > 50). The cut falls on the space at 3, the next line begins at
                // "d", and pen restarts at 10.
                size_t cut = (IsWide(c) || breakAt == std::u32string_view::npos || breakAt <= line.begin) ? i : breakAt;
                line.end = cut;
                lines.push_back(line);
                // The space at the break is dropped.
                size_t next = cut;
                while (next < chars.size() && IsSpace(chars[next].c) && next < i) ++next;
                line = {next, next};
                pen = 0;
                // Measures again the characters carried over to the new line, whose first one no
                // longer has a neighbour to kern against.
                for (size_t k = next; k < i; ++k) pen += advance(k) + kern(k, next);
                // The old break was the latest candidate, so the carried characters hold no
                // further one.
                breakAt = std::u32string_view::npos;
            }
            if (IsSpace(c)) breakAt = i;
            else if (IsWide(c) && i > line.begin) breakAt = i;
            // The wrap above may have made this character the first of its line, and then the
            // kerning contained in a must not count.
            pen += i == line.begin ? advance(i) : a;
        }
        line.end = chars.size();
        lines.push_back(line);
    }
    // The loop always pushes a last line, so empty text needs this to report no lines and a size
    // of zero.
    if (chars.empty()) lines.clear();
    if (s.maxLines > 0 && lines.size() > static_cast<size_t>(s.maxLines)) {
        lines.resize(static_cast<size_t>(s.maxLines));
        out->truncated = true;
    }

    // Widths, without the spaces a line ends on.
    for (const Line& l : lines) {
        // Trims only the measured width. The range keeps its closing spaces, so an underline still
        // runs beneath them.
        size_t end = l.end;
        while (end > l.begin && IsSpace(chars[end - 1].c)) --end;
        float w = 0;
        for (size_t i = l.begin; i < end; ++i) w += advance(i) + kern(i, l.begin);
        // Spacing stands between characters, not after the last: three of width 10 with spacing 2
        // measure 34, not 36.
        if (end > l.begin) w -= s.spacingX;
        widths.push_back(std::max(w, 0.0f));
    }
    float widest = 0;
    for (float w : widths) widest = std::max(widest, w);
    // A line wider than alignWidth starts left of 0 when centred or right-aligned.
    const float blockWidth = alignWidth > 0 ? alignWidth : widest;

    // Glyph boxes are in pixels of the raster size and need this factor, while the advances,
    // kerning and line metrics are asked for at the final size.
    const float scale = size / static_cast<float>(Font::kRasterSize);
    const float ascent = font.Ascent(size);
    const float step = font.LineHeight(size) * s.lineSpacing + s.spacingY;
    const Rect white = font.WhitePixels();

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float pen = 0;
        if (s.alignment == TextAlignment::Center) pen = (blockWidth - widths[li]) * 0.5f;
        else if (s.alignment == TextAlignment::Right) pen = blockWidth - widths[li];
        // With y up and the top of the block at 0, baselines are negative: an ascent of 12 and a
        // step of 20 give -12, -32, -52.
        const float baseline = -ascent - static_cast<float>(li) * step;
        for (size_t i = l.begin; i < l.end; ++i) {
            const StyledChar& sc = chars[i];
            pen += kern(i, l.begin);
            const float a = advance(i);
            const Glyph& g = font.GetGlyph(sc.c, sc.style);
            if (g.width > 0 && g.height > 0) {
                PrintedGlyph pg;
                // top is measured up from the baseline. With top 20, height 26, scale 0.5 and the
                // baseline at -12, the quad runs from -15 to -2.
                pg.min = {pen + g.left * scale, baseline + (g.top - static_cast<float>(g.height)) * scale};
                pg.max = {pen + (g.left + static_cast<float>(g.width)) * scale, baseline + g.top * scale};
                pg.atlas = Rect(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY),
                                static_cast<float>(g.width), static_cast<float>(g.height));
                pg.color = sc.color;
                out->glyphs.push_back(pg);
            }
            if (sc.underline || sc.strike) {
                const float thick = std::max(size * 0.06f, 1.0f);
                const float y = sc.underline ? baseline - size * 0.12f : baseline + size * 0.28f;
                PrintedGlyph bar;
                bar.min = {pen, y - thick * 0.5f};
                // The bar covers the whole advance, spacing included, so that bars of neighbouring
                // characters join up.
                bar.max = {pen + a, y + thick * 0.5f};
                bar.atlas = white;
                bar.color = sc.color;
                out->glyphs.push_back(bar);
            }
            pen += a;
        }
    }
    out->lineWidths = std::move(widths);
    if (!lines.empty()) {
        out->size.x = widest;
        // The descent is subtracted, so it adds height when it is negative: ascent 12, descent -4
        // and three lines at step 20 give 56. The check for no lines also keeps size() - 1 from
        // wrapping around.
        out->size.y = ascent - font.Descent(size) + static_cast<float>(lines.size() - 1) * step;
    }
}

void AppendPrintedText(UIMeshData& mesh, const Font& font, const PrintedText& text, Vector2 offset, float scale,
                       const Color* overrideColor) {
    for (const PrintedGlyph& g : text.glyphs) {
        // Atlas rows run downwards while the quad's y runs up, so the quad's lower corner takes
        // the rectangle's far row.
        const Vector2 uv0 = font.AtlasUV(g.atlas.x, g.atlas.y + g.atlas.height);
        const Vector2 uv1 = font.AtlasUV(g.atlas.x + g.atlas.width, g.atlas.y);
        Color c = g.color;
        // The override replaces the colour but multiplies the alpha, so 0.5 over a glyph at 0.5
        // draws at 0.25.
        if (overrideColor) c = Color(overrideColor->r, overrideColor->g, overrideColor->b, overrideColor->a * g.color.a);
        mesh.AddQuad(offset + g.min * scale, offset + g.max * scale, uv0, uv1, c);
    }
}

}  // namespace eng
