/*
 * Rasterises glyphs on first use and packs them into one atlas that lives in memory and is copied
 * to a texture on demand. Load opens the faces; GetGlyph picks one, finds room through Place,
 * copies the bitmap in and notes the touched rows under a new version. texture() compares that
 * version with the one it last took, and material() goes through texture(), so a text asks for its
 * glyphs first and fetches the material afterwards. Metrics are held in raster pixels and scaled
 * to the caller's size on the way out.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIWidget.h"

namespace eng {

struct Font::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

constexpr int kPadding = 2;  // empty pixels around each glyph so filtering never bleeds
constexpr int kMaxAtlasHeight = 4096;

// The style sits above the 32 bits of the character, so the same letter in two styles gets two
// entries: a bold 'A' is 0x100000041, a normal one 0x41.
uint64_t Key(char32_t c, FontStyle style) { return (static_cast<uint64_t>(style) << 32) | c; }

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

std::shared_ptr<Font> Font::Default() {
    // Runs once and keeps whatever came of it: after a failed load the null stays for the rest of
    // the run and the error is logged only once.
    static const std::shared_ptr<Font> font = [] {
        const std::filesystem::path dir(kDejaVu);
        std::string error;
        auto f = Load(dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", dir / "DejaVuSans-Oblique.ttf",
                      dir / "DejaVuSans-BoldOblique.ttf", &error);
        if (!f) Log::Error("interface font: " + error);
        return f;
    }();
    return font;
}

std::shared_ptr<Font> Font::Monospace() {
    static const std::shared_ptr<Font> font = [] {
        const std::filesystem::path dir(kDejaVu);
        auto f = Load(dir / "DejaVuSansMono.ttf", dir / "DejaVuSansMono-Bold.ttf");
        // A failure here is not logged; the fallback may itself be null when the default font is
        // missing too.
        return f ? f : Default();
    }();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                 const std::filesystem::path& italic, const std::filesystem::path& boldItalic,
                                 std::string* error) {
    // SDL_ttf counts its initialisations, and ~Font calls TTF_Quit once. The Font object is
    // therefore created only after this call has succeeded.
    if (TTF_Init() != 0) {
        if (error) *error = std::string("font library: ") + TTF_GetError();
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->name_ = regular.stem().string();
    const std::filesystem::path paths[4] = {regular, bold, italic, boldItalic};
    // Same order as the FontStyle values, which FaceFor uses as indices into faces_.
    const int synthetic[4] = {TTF_STYLE_NORMAL, TTF_STYLE_BOLD, TTF_STYLE_ITALIC, TTF_STYLE_BOLD | TTF_STYLE_ITALIC};
    for (int i = 0; i < 4; ++i) {
        std::error_code ec;
        // The overload with an error code answers false for a path that cannot be examined,
        // instead of throwing.
        const bool own = !paths[i].empty() && std::filesystem::is_regular_file(paths[i], ec);
        if (i == 0 && !own) {
            if (error) *error = regular.string() + ": font file not found";
            return nullptr;  // ~Font balances TTF_Init
        }
        const std::filesystem::path& file = own ? paths[i] : regular;
        TTF_Font* font = TTF_OpenFont(file.string().c_str(), kRasterSize);
        if (!font) {
            if (error) *error = file.string() + ": " + TTF_GetError();
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 1);
        // A style file of its own already has the look; only the regular face standing in for it
        // is slanted or emboldened by the library.
        if (!own) TTF_SetFontStyle(font, synthetic[i]);
        f->faces_[i] = std::make_unique<Face>();
        f->faces_[i]->font = font;
    }
    TTF_Font* r = f->faces_[0]->font;
    f->ascent_ = static_cast<float>(TTF_FontAscent(r));
    f->descent_ = static_cast<float>(TTF_FontDescent(r));
    f->lineSkip_ = static_cast<float>(TTF_FontLineSkip(r));
    f->pixels_.assign(static_cast<size_t>(f->atlasWidth_) * static_cast<size_t>(f->atlasHeight_) * 4, 0);
    // The white block for lines, at the top-left corner.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            unsigned char* p = &f->pixels_[(static_cast<size_t>(y) * static_cast<size_t>(f->atlasWidth_) +
                                            static_cast<size_t>(x)) * 4];
            // The block is 4 by 4 while WhitePixels names only its inner 2 by 2, so bilinear
            // filtering at the edge of that area still finds white neighbours.
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    // The first glyph goes to the right of the block, at x = 6.
    f->shelfX_ = 4 + kPadding;
    return f;
}

Font::~Font() {
    // The faces have to close while the library is still up. Left to the member destructors they
    // would close after TTF_Quit.
    for (auto& face : faces_) face.reset();
    TTF_Quit();
}

Font::Face* Font::FaceFor(FontStyle style) const {
    const auto i = static_cast<size_t>(style);
    return faces_[i < 4 ? i : 0].get();
}

bool Font::HasCharacter(char32_t c) const {
    return faces_[0] && TTF_GlyphIsProvided32(faces_[0]->font, static_cast<Uint32>(c)) != 0;
}

// Shelf packing: bitmaps go left to right, and a full row starts a new one below its tallest
// bitmap. When the rows run out the height doubles, from 256 up to 4096 at most. Answers false
// when the bitmap is too wide for the atlas or no further doubling is allowed.
bool Font::Place(int w, int h, int* x, int* y) {
    if (w + kPadding > atlasWidth_) return false;
    if (shelfX_ + w + kPadding > atlasWidth_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > atlasHeight_) {
        if (atlasHeight_ * 2 > kMaxAtlasHeight) return false;
        // Growing keeps every placed glyph's pixel position; only the height changes.
        atlasHeight_ *= 2;
        // Texture coordinates divide by the height, so growth shifts them all: pixel row 64 has v
        // = 0.75 in an atlas 256 high and 0.875 in one 512 high.
        UIWidget::NoteStale();  // the texts drawn from it build again
        pixels_.resize(static_cast<size_t>(atlasWidth_) * static_cast<size_t>(atlasHeight_) * 4, 0);
    }
    *x = shelfX_;
    *y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph& Font::GetGlyph(char32_t c, FontStyle style) {
    const uint64_t key = Key(c, style);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry exists before the checks, so a character the face lacks is remembered as blank and
    // not tried again. References into an unordered_map survive later insertions, so the answer
    // stays valid as more glyphs arrive.
    Glyph& g = glyphs_[key];
    Face* face = FaceFor(style);
    if (!face || c == U'\n' || !TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(c))) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    // Set before the bitmap is made, so a glyph without one, or without room in the atlas, still
    // moves the pen.
    g.present = true;
    g.advance = static_cast<float>(advance);

    SDL_Surface* s = TTF_RenderGlyph32_Blended(face->font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!s) return g;  // a blank glyph (space) still advances
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const SDL_PixelFormat* fmt = s->format;
    auto alphaAt = [&](int x, int y) -> unsigned char {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        Uint32 p;
        std::memcpy(&p, row + static_cast<size_t>(x) * 4, 4);
        return static_cast<unsigned char>((p & fmt->Amask) >> fmt->Ashift);
    };
    // The bounds start inside out. If no pixel has coverage x1 stays at -1, the test below fails
    // and no atlas room is spent.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    if (fmt->BytesPerPixel == 4) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
    }
    if (x1 >= x0) {
        // Only the covered box is stored: columns 3 to 12 give a width of 10.
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (Place(w, h, &ax, &ay)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    unsigned char* p = &pixels_[(static_cast<size_t>(ay + y) * static_cast<size_t>(atlasWidth_) +
                                                 static_cast<size_t>(ax + x)) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = alphaAt(x0 + x, y0 + y);
                }
            // The renderer puts the pen at (-minx if the glyph reaches left of it)
            // and the baseline one ascent below the top, lower still when the glyph
            // reaches above the ascent.
            const int penX = std::max(0, -minx);
            const int baseline = std::max(0, maxy - static_cast<int>(ascent_)) + static_cast<int>(ascent_);
            g.left = static_cast<float>(x0 - penX);
            // Surface rows count down while top counts up from the baseline. With an ascent of 60,
            // a glyph reaching 50 has its baseline at row 60; if its first covered row is 10, top
            // is 50.
            g.top = static_cast<float>(baseline - y0);
            g.width = w;
            g.height = h;
            g.atlasX = ax;
            g.atlasY = ay;
            // An empty range first moves to this glyph; otherwise the minimum with 0 would pull in
            // every row from the top. Rows 40 to 70 and then 42 to 90 join into 40 to 90.
            if (changedFrom_ == changedTo_) changedFrom_ = changedTo_ = ay;
            changedFrom_ = std::min(changedFrom_, ay);
            changedTo_ = std::max(changedTo_, ay + h);
            ++version_;
        } else if (!full_) {
            // Logged once per font, however many glyphs find no room afterwards.
            full_ = true;
            Log::Error("interface font " + name_ + ": glyph atlas is full; further characters are drawn blank");
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

float Font::Advance(char32_t c, float size, FontStyle style) {
    // An advance of 32 raster pixels is 8 units at size 16, since 16 / 64 is a quarter.
    return GetGlyph(c, style).advance * size / static_cast<float>(kRasterSize);
}

float Font::Kerning(char32_t previous, char32_t c, float size, FontStyle style) const {
    Face* face = FaceFor(style);
    // A previous character of 0 means there is none, so nothing is kerned.
    if (!face || !previous) return 0;
    const int k = TTF_GetFontKerningSizeGlyphs32(face->font, static_cast<Uint32>(previous), static_cast<Uint32>(c));
    return static_cast<float>(k) * size / static_cast<float>(kRasterSize);
}

std::shared_ptr<Texture2D> Font::texture() {
    if (!texture_) {
        texture_ = std::make_shared<Texture2D>(atlasWidth_, atlasHeight_);
        texture_->name = name_ + " glyphs";
        texture_->filterMode = FilterMode::Bilinear;
        // Version 0 never matches, because version_ starts at 1, so a new texture gets its first
        // upload.
        textureVersion_ = 0;
    }
    if (textureVersion_ != version_) {
        // A new or regrown texture takes every row; otherwise only the rows new
        // glyphs went into (the rest of the atlas is as the texture has it).
        int from = changedFrom_, to = changedTo_;
        if (textureVersion_ == 0 || texture_->width() != atlasWidth_ || texture_->height() != atlasHeight_) {
            if (texture_->width() != atlasWidth_ || texture_->height() != atlasHeight_)
                texture_->Resize(atlasWidth_, atlasHeight_);
            // A row's place in the texture depends on the height, so growth moves them all: atlas
            // row 0 is texture row 255 at height 256 and row 511 at height 512.
            from = 0;
            to = atlasHeight_;
        }
        // Our rows run top down; the texture's bottom up.
        const size_t row = static_cast<size_t>(atlasWidth_) * 4;
        for (int y = std::max(from, 0); y < std::min(to, atlasHeight_); ++y)
            texture_->SetPixels(0, atlasHeight_ - 1 - y, atlasWidth_, 1, &pixels_[static_cast<size_t>(y) * row]);
        texture_->Apply();
        textureVersion_ = version_;
        changedFrom_ = changedTo_ = 0;
    }
    return texture_;
}

std::shared_ptr<Material> Font::material() {
    if (!material_) {
        material_ = Material::Create(Material::Shader::UnlitTransparent);
        material_->name = name_;
    }
    // Fetched on each call, so glyphs added since the last one reach the texture before the
    // material is used.
    material_->mainTexture = texture();
    return material_;
}

float Font::Ascent(float size) const { return ascent_ * size / static_cast<float>(kRasterSize); }
float Font::Descent(float size) const { return descent_ * size / static_cast<float>(kRasterSize); }
float Font::LineHeight(float size) const { return lineSkip_ * size / static_cast<float>(kRasterSize); }

}  // namespace eng
