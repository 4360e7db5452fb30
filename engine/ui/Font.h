// Fonts for the interface: a TrueType face (and its bold and oblique faces)
// rasterised once at a fixed pixel size into a shared glyph atlas. Text at any
// size scales those glyphs. Glyphs are added to the atlas the first time a text
// asks for them; the atlas grows in height when it fills up.
//
// Sizes given to the metric functions are font sizes in the caller's units (a
// label's font size is interface pixels); the results are in the same units.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class Texture2D;
class Material;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct Glyph {
    bool present = false;  // the face has the character; absent ones draw nothing
    float advance = 0;     // pen advance, raster pixels
    // The bitmap relative to the pen on the baseline, raster pixels, y up.
    float left = 0, top = 0;
    int width = 0, height = 0;
    int atlasX = 0, atlasY = 0;  // top-left pixel of the bitmap in the atlas (rows top down)
};

class Font {
public:
    static constexpr int kRasterSize = 64;   // pixels per em in the atlas
    static constexpr int kDefaultSize = 16;  // what a text mesh's font size 0 means

    // DejaVu Sans with its bold and oblique faces, loaded once; null (logged)
    // when the font files are not installed.
    static std::shared_ptr<Font> Default();
    // DejaVu Sans Mono, for read-outs whose figures should not jump about (the
    // debug overlay); the default font when it is not installed.
    static std::shared_ptr<Font> Monospace();
    // A font from TrueType files. The style faces are optional: a missing one is
    // drawn by slanting or emboldening the regular face.
    static std::shared_ptr<Font> Load(const std::filesystem::path& regular, const std::filesystem::path& bold = {},
                                      const std::filesystem::path& italic = {},
                                      const std::filesystem::path& boldItalic = {}, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    bool HasCharacter(char32_t c) const;
    // The glyph of `c`, rasterised into the atlas on first use.
    const Glyph& GetGlyph(char32_t c, FontStyle style = FontStyle::Normal);
    float Advance(char32_t c, float size, FontStyle style = FontStyle::Normal);
    float Kerning(char32_t previous, char32_t c, float size, FontStyle style = FontStyle::Normal) const;
    float Ascent(float size) const;    // above the baseline, positive
    float Descent(float size) const;   // below the baseline, negative
    float LineHeight(float size) const;  // baseline to baseline

    // The glyph atlas: RGBA, white with the coverage in alpha, rows top down.
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<unsigned char>& AtlasPixels() const { return pixels_; }
    // Bumps whenever pixels change; texture coordinates built for an older
    // atlas height are stale once AtlasHeight() changes.
    uint64_t AtlasVersion() const { return version_; }
    // A small white block in the atlas, for underlines and strike-throughs.
    Rect WhitePixels() const { return {1, 1, 2, 2}; }
    // Texture coordinates of an atlas pixel position (v runs up).
    Vector2 AtlasUV(float x, float y) const {
        return {x / static_cast<float>(atlasWidth_), 1.0f - y / static_cast<float>(atlasHeight_)};
    }

    // The atlas as a texture, refreshed when glyphs were added; and the material
    // every text of this font shares.
    std::shared_ptr<Texture2D> texture();
    std::shared_ptr<Material> material();

private:
    struct Face;
    Font() = default;
    Face* FaceFor(FontStyle style) const;
    bool Place(int w, int h, int* x, int* y);

    std::string name_;
    std::unique_ptr<Face> faces_[4];
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<unsigned char> pixels_;
    int atlasWidth_ = 1024, atlasHeight_ = 256;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t version_ = 1;
    bool full_ = false;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> material_;
    uint64_t textureVersion_ = 0;
    // Atlas rows (top down) whose pixels changed since the texture took them.
    int changedFrom_ = 0, changedTo_ = 0;
};

}  // namespace eng
