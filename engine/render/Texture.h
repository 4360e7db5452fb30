// Textures: RGBA8 pixels kept on the CPU, uploaded to the GPU lazily at draw
// time, so code that builds or edits textures runs the same headless. Pixel rows
// run bottom first: (0, 0) is the lower-left pixel, where UV (0, 0) samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    // An all-transparent texture; sizes below 1 become 1.
    Texture2D(int width, int height);
    static std::shared_ptr<Texture2D> Create(int width, int height, Color fill = Color::Clear());
    // Copies width * height * 4 bytes, rows bottom first. nullptr for a size
    // below 1 or no pixels.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, const uint8_t* rgba);
    // Reads a PNG (or any image stb_image knows). nullptr and one log line naming
    // the file and the reason when it cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);
    // As Load, but only the header is read now: the pixels are decoded the
    // first time anything needs them (a draw, a read, an edit). Headless runs
    // never draw, so big atlases cost no memory there. A file that turns out
    // damaged at that point logs once and reads transparent.
    static std::shared_ptr<Texture2D> LoadDeferred(const std::filesystem::path& path);
    // When on (the windowed game turns it on before it loads anything), a
    // deferred file asked for with StartDecoding decodes in the background
    // (BackgroundWork, which this switches), in the order asked, so that the
    // pixels are ready by the time the first frame needs them. Off by default:
    // headless runs never draw and keep no pixels.
    static void SetDecodeAhead(bool on);
    static bool DecodeAhead();
    // Queues the decoding of a deferred file that was never decoded (while
    // decoding ahead is on; else nothing): pixels dropped after their upload
    // are not read again. For what the next frames draw: pictures decoded long
    // before they are drawn only take memory.
    void StartDecoding();

    std::string name = "Texture";
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const {
        Decode();
        return pixels_;
    }
    // False while a deferred file is still undecoded (or released again).
    bool IsDecoded() const { return deferredPath_.empty(); }
    // Whether the pixels were ever read from the file (or made in code): false
    // for a picture nothing has drawn or read yet.
    bool WasDecoded() const { return released_ || deferredPath_.empty(); }
    // Drops the CPU copy of a texture read from a file and never edited since:
    // once the GPU holds it, the pixels are only needed again if something
    // reads them (then they are decoded from the file again). Answers whether
    // they were dropped.
    bool ReleasePixels() const;
    Color GetPixel(int x, int y) const;  // clamped to the edges

    // Writes a w x h block at (x, y), rows bottom first. Refused (false, one log
    // line) when the block leaves the texture. Call Apply() to send the change.
    bool SetPixels(int x, int y, int w, int h, const uint8_t* rgba);
    void SetPixel(int x, int y, Color c);
    // Grows or shrinks the texture, keeping the pixels that still fit (an atlas
    // that fills up doubles and keeps its glyphs). New pixels are transparent.
    void Resize(int width, int height);
    // Marks the pixels changed: the next draw uploads them.
    void Apply();

    // Moves on with every Apply and Resize, and no two textures share a value;
    // the GPU copy compares against it. Filter and wrap changes need no Apply.
    uint64_t version() const { return version_; }

    // Writes the texture as a PNG (screenshots, generated atlases). False and a
    // log line on failure.
    bool SavePng(const std::filesystem::path& path) const;

    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    struct DecodeJob;

private:
    void Decode() const {
        if (!deferredPath_.empty()) DecodeDeferred();
    }
    void DecodeDeferred() const;
    void Edited() { sourcePath_.clear(); }

    int width_ = 1;
    int height_ = 1;
    mutable std::vector<uint8_t> pixels_;
    mutable std::filesystem::path deferredPath_;
    // The file the pixels came from while they still match it (empty once edited).
    mutable std::filesystem::path sourcePath_;
    mutable std::shared_ptr<DecodeJob> job_;
    mutable bool released_ = false;  // the pixels were dropped after an upload
    uint64_t version_ = 0;
};

// Writes rows of RGBA8, bottom first (what glReadPixels gives), to a PNG.
bool WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgbaBottomFirst);

}  // namespace eng
