/*
 * Keeps RGBA8 images in memory, bottom row first, and reads them from and writes them to image
 * files. A deferred texture starts with only a size and a path; code that needs its pixels goes
 * through Decode, which takes the result of a background job if StartDecoding queued one and
 * otherwise reads the file on the spot. ReleasePixels puts a file-backed texture back into that
 * undecoded state. Edits forget the source file, so changed pixels are not dropped, and Apply
 * takes a new version from a counter shared by all textures.
 */
#include "engine/render/Texture.h"

#include <cstring>
#include <string>

#include "engine/app/Timings.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace eng {

namespace {
// Apply increments before it reads, so the first version given out is 1, not the member's initial
// 0.
uint64_t gTextureVersions = 0;

// A PNG file's pixels as textures hold them: rows bottom first. False when the
// file cannot be read or is not w x h.
bool DecodeFile(const std::filesystem::path& path, int w, int h, std::vector<uint8_t>& out) {
    int fw = 0, fh = 0, n = 0;
    // The flag belongs to the calling thread and is switched off again below: Load flips its rows
    // itself, so a flag left on would turn its pictures upside down.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load(path.string().c_str(), &fw, &fh, &n, 4);
    stbi_set_flip_vertically_on_load_thread(0);
    // The caller's size comes from an earlier read of the header, and the file may have changed
    // since. The copy below takes w * h * 4 bytes, which a smaller picture would not have.
    if (!data || fw != w || fh != h) {
        if (data) stbi_image_free(data);
        return false;
    }
    out.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}
}  // namespace

// A file being decoded ahead: the work and where it puts the pixels.
struct Texture2D::DecodeJob {
    struct Result {
        std::vector<uint8_t> pixels;
        bool ok = false;
    };
    std::shared_ptr<BackgroundWork> work;
    std::shared_ptr<Result> result;
};

void Texture2D::SetDecodeAhead(bool on) { BackgroundWork::SetEnabled(on); }
bool Texture2D::DecodeAhead() { return BackgroundWork::Enabled(); }

Texture2D::~Texture2D() {
    if (job_) job_->work->Cancel();
}

// pixels_ is sized from the clamped members, which works because width_ and height_ are declared
// before it.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {
    Apply();
}

void Texture2D::Apply() { version_ = ++gTextureVersions; }

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color fill) {
    auto t = std::make_shared<Texture2D>(width, height);
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1
    // gives 255.5, cut to 255.
    const uint8_t px[4] = {static_cast<uint8_t>(Mathf::Clamp01(fill.r) * 255 + 0.5f),
                           static_cast<uint8_t>(Mathf::Clamp01(fill.g) * 255 + 0.5f),
                           static_cast<uint8_t>(Mathf::Clamp01(fill.b) * 255 + 0.5f),
                           static_cast<uint8_t>(Mathf::Clamp01(fill.a) * 255 + 0.5f)};
    for (size_t i = 0; i < t->pixels_.size(); i += 4) std::memcpy(&t->pixels_[i], px, 4);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, const uint8_t* rgba) {
    // The constructor would raise a size of 0 to 1, and the copy would then read bytes the caller
    // never supplied, so such sizes are refused here.
    if (width < 1 || height < 1 || !rgba) {
        Log::Error("Texture2D::FromPixels: needs a size of at least 1 x 1 and pixels (got " + std::to_string(width) +
                   " x " + std::to_string(height) + ")");
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(width, height);
    std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Texture2D::Load: cannot read '" + path.string() + "': " + stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h);
    // Image files store the top row first; ours run bottom first.
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&t->pixels_[(h - 1 - y) * row], data + y * row, row);
    stbi_image_free(data);
    t->name = path.stem().string();
    // Remembering the file is what lets ReleasePixels drop the pixels later and decode them again.
    t->sourcePath_ = path;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadDeferred(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    if (!stbi_info(path.string().c_str(), &w, &h, &n) || w < 1 || h < 1) {
        Log::Error("Texture2D::Load: cannot read '" + path.string() + "': " + stbi_failure_reason());
        return nullptr;
    }
    // Starting at 1 x 1 allocates four bytes instead of the full picture, yet still takes a
    // version. The real size is set afterwards, so width() and height() are right before any
    // decoding.
    auto t = std::shared_ptr<Texture2D>(new Texture2D(1, 1));
    t->width_ = w;
    t->height_ = h;
    t->pixels_.clear();
    t->deferredPath_ = path;
    t->sourcePath_ = path;
    t->name = path.stem().string();
    return t;
}

void Texture2D::StartDecoding() {
    if (deferredPath_.empty() || job_ || released_ || !BackgroundWork::Enabled()) return;
    job_ = std::make_shared<DecodeJob>();
    job_->result = std::make_shared<DecodeJob::Result>();
    // The work gets copies of the path and size and shares only the result, so it never touches
    // the texture, which may be destroyed while the work is still queued.
    job_->work = BackgroundWork::Queue([path = deferredPath_, w = width_, h = height_, out = job_->result] {
        out->ok = DecodeFile(path, w, h, out->pixels);
    });
}

void Texture2D::DecodeDeferred() const {
    // Moving from a path leaves its contents unspecified, so it is cleared explicitly; an empty
    // deferredPath_ is what marks the texture as decoded. The version stays as it is, since
    // decoding does not change the picture.
    const std::filesystem::path path = std::move(deferredPath_);
    deferredPath_.clear();
    bool ok = false;
    bool mine = true;
    if (const std::shared_ptr<DecodeJob> job = std::move(job_)) {
        // Finish comes before the result is read, because the background work fills it. Its answer
        // only chooses the wording of the timing mark.
        mine = !job->work->Finish();
        pixels_ = std::move(job->result->pixels);
        ok = job->result->ok;
    } else {
        ok = DecodeFile(path, width_, height_, pixels_);
    }
    if (!ok) {
        Log::Error("Texture2D: '" + path.string() + "' could not be decoded; it reads transparent");
        // A full-size block of zeros keeps pixels_ at width * height * 4 bytes, which the indexing
        // in GetPixel and the edits relies on.
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        sourcePath_.clear();  // nothing to read again
        return;
    }
    Timings::Mark(std::string(mine ? "decoded " : "decoded ahead ") + name);
}

bool Texture2D::ReleasePixels() const {
    // Without a source file the pixels could not be recovered, and with a deferred path set there
    // is nothing decoded to drop.
    if (sourcePath_.empty() || !deferredPath_.empty()) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    deferredPath_ = sourcePath_;
    released_ = true;
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    Decode();
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

bool Texture2D::SetPixels(int x, int y, int w, int h, const uint8_t* rgba) {
    // Pixels still in the file must be decoded before the write, or a later decode would replace
    // the edit.
    Decode();
    Edited();
    if (!rgba || w < 0 || h < 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) {
        Log::Error("Texture2D '" + name + "': SetPixels block " + std::to_string(w) + " x " + std::to_string(h) +
                   " at (" + std::to_string(x) + ", " + std::to_string(y) + ") leaves the " + std::to_string(width_) +
                   " x " + std::to_string(height_) + " texture");
        return false;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4], rgba + static_cast<size_t>(row) * w * 4,
                    static_cast<size_t>(w) * 4);
    return true;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    Decode();
    Edited();
    // Positions outside are ignored without a log line, whereas GetPixel clamps them to the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255 + 0.5f);
    p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255 + 0.5f);
    p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255 + 0.5f);
    p[3] = static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255 + 0.5f);
}

void Texture2D::Resize(int width, int height) {
    Decode();
    Edited();
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> next(static_cast<size_t>(width) * height * 4, 0);
    // Only the overlap is copied, row by row, because the row length changes: going from 4 to 8
    // pixels wide, row 1 moves from byte 16 to byte 32. width_ must keep the old value until the
    // copy is done.
    const int cw = std::min(width, width_), ch = std::min(height, height_);
    for (int y = 0; y < ch; ++y)
        std::memcpy(&next[static_cast<size_t>(y) * width * 4], &pixels_[static_cast<size_t>(y) * width_ * 4],
                    static_cast<size_t>(cw) * 4);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
    Apply();
}

bool Texture2D::SavePng(const std::filesystem::path& path) const {
    Decode();
    return WritePng(path, width_, height_, pixels_.data());
}

bool WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgbaBottomFirst) {
    if (width < 1 || height < 1 || !rgbaBottomFirst) {
        Log::Error("WritePng: nothing to write to '" + path.string() + "'");
        return false;
    }
    // PNG rows run top first.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(stride * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * stride], rgbaBottomFirst + y * stride, stride);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        Log::Error("WritePng: cannot write '" + path.string() + "'");
        return false;
    }
    return true;
}

}  // namespace eng
