#include "game/util/TextElements.h"

#include "engine/ui/Utf8.h"

namespace game {

namespace {

// A simplified form of the Unicode rules for user-perceived characters: a base
// followed by its extenders (combining marks, variation selectors, emoji skin
// tones, tags, the kana voicing marks), a zero-width joiner that glues two
// pictographs, a pair of regional indicators (a flag), CR LF, and Hangul jamo
// that build one syllable. The tables cover the scripts people type names in;
// a rare mark outside them counts as a character of its own.
struct Range {
    char32_t lo, hi;
};

constexpr Range kExtend[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711}, {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3},
    {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983},
    {0x09BC, 0x09BC}, {0x09BE, 0x09CD}, {0x09D7, 0x09D7}, {0x09E2, 0x09E3}, {0x0A01, 0x0A03}, {0x0A3C, 0x0A51},
    {0x0A70, 0x0A71}, {0x0A75, 0x0A75}, {0x0A81, 0x0A83}, {0x0ABC, 0x0ABC}, {0x0ABE, 0x0ACD}, {0x0B01, 0x0B03},
    {0x0B3C, 0x0B3C}, {0x0B3E, 0x0B57}, {0x0B82, 0x0B82}, {0x0BBE, 0x0BCD}, {0x0BD7, 0x0BD7}, {0x0C00, 0x0C04},
    {0x0C3E, 0x0C56}, {0x0C81, 0x0C83}, {0x0CBC, 0x0CBC}, {0x0CBE, 0x0CD6}, {0x0D00, 0x0D03}, {0x0D3B, 0x0D3C},
    {0x0D3E, 0x0D4D}, {0x0D57, 0x0D57}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1},
    {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD}, {0x0F18, 0x0F19}, {0x0F35, 0x0F35}, {0x0F37, 0x0F37}, {0x0F39, 0x0F39},
    {0x0F71, 0x0F84}, {0x102B, 0x103E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200C}, {0x20D0, 0x20FF},
    {0x2CEF, 0x2CF1}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xA66F, 0xA672}, {0xA674, 0xA67D},
    {0xA69E, 0xA69F}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

constexpr char32_t kZwj = 0x200D;

bool In(const Range* begin, const Range* end, char32_t c) {
    for (const Range* r = begin; r != end; ++r)
        if (c >= r->lo && c <= r->hi) return true;
    return false;
}

bool IsExtend(char32_t c) { return In(std::begin(kExtend), std::end(kExtend), c); }
bool IsRegional(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
// Pictographs that a joiner glues into one emoji.
bool IsPictograph(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 ||
           c == 0x2122 || c == 0x2139 || (c >= 0x2194 && c <= 0x21AA);
}

enum class Jamo { None, L, V, T, LV, LVT };
Jamo JamoOf(char32_t c) {
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::T;
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::LV : Jamo::LVT;
    return Jamo::None;
}

// Whether a break is kept out between `prev` and `next`, given what came
// before in the element.
bool Joins(char32_t prev, char32_t next, bool pictographBase, int regionalRun) {
    if (prev == '\r' && next == '\n') return true;
    if (prev == '\r' || prev == '\n' || next == '\r' || next == '\n') return false;
    const Jamo a = JamoOf(prev), b = JamoOf(next);
    if (a == Jamo::L && (b == Jamo::L || b == Jamo::V || b == Jamo::LV || b == Jamo::LVT)) return true;
    if ((a == Jamo::LV || a == Jamo::V) && (b == Jamo::V || b == Jamo::T)) return true;
    if ((a == Jamo::LVT || a == Jamo::T) && b == Jamo::T) return true;
    if (IsExtend(next) || next == kZwj) return true;
    if (prev == kZwj && pictographBase && IsPictograph(next)) return true;
    if (IsRegional(prev) && IsRegional(next)) return regionalRun % 2 == 1;
    return false;
}

}  // namespace

std::vector<std::string> SplitTextElements(std::string_view text) {
    const std::u32string cps = eng::DecodeUtf8(text);
    std::vector<std::string> out;
    std::u32string current;
    bool pictographBase = false;
    int regionalRun = 0;
    for (char32_t c : cps) {
        if (!current.empty() && Joins(current.back(), c, pictographBase, regionalRun)) {
            current.push_back(c);
        } else {
            if (!current.empty()) out.push_back(eng::EncodeUtf8(current));
            current.assign(1, c);
            pictographBase = IsPictograph(c);
            regionalRun = 0;
        }
        if (IsRegional(c)) ++regionalRun;
    }
    if (!current.empty()) out.push_back(eng::EncodeUtf8(current));
    return out;
}

}  // namespace game
