/*
 * Turns an atlas description, from a JSON file or from code, into a checked list of sprites with
 * texture coordinates, and makes its texture and material on first demand. Load puts a cache by
 * name on top of LoadFile. LoadFile and Create fill the fields and then run Index, which checks
 * rectangles and borders, builds the name table and computes the coordinates; when it refuses an
 * entry, the whole atlas is dropped and the caller gets null. The material asks for the texture,
 * so the first sprite to take the material also triggers the image.
 */
#include "engine/ui/SpriteCollection.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonData.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

// A static inside the function is built on first use, so a Load made while other statics are being
// set up still finds a constructed map.
std::map<std::string, std::shared_ptr<SpriteCollection>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteCollection>, std::less<>> cache;
    return cache;
}

// Atlas sizes and sprite rectangles are pixels of one image: anything past this is
// a broken file, and keeping numbers this small keeps their sums exact.
constexpr int64_t kMaxPixels = 1 << 16;

// Leaves *out alone on failure and puts the reason in *why without file or sprite, which the
// caller prepends. Negative numbers down to -65536 pass here; LoadFile and Index turn them away.
bool ReadInt(const nlohmann::json& j, const char* key, int* out, std::string* why) {
    auto it = j.find(key);
    if (it == j.end()) {
        *why = std::string("missing \"") + key + "\"";
        return false;
    }
    if (!it->is_number_integer()) {
        *why = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // The unsigned case is compared unsigned because a value above the int64_t range would wrap:
    // 18446744073709551615 would turn into -1 and pass the limit.
    const bool small = it->is_number_unsigned()
                           ? it->get<uint64_t>() <= static_cast<uint64_t>(kMaxPixels)
                           : it->get<int64_t>() >= -kMaxPixels && it->get<int64_t>() <= kMaxPixels;
    if (!small) {
        *why = std::string("\"") + key + "\" must be within " + std::to_string(kMaxPixels) + " pixels";
        return false;
    }
    *out = static_cast<int>(it->get<int64_t>());
    return true;
}

}  // namespace

std::shared_ptr<SpriteCollection> SpriteCollection::Load(const std::string& name) {
    auto& cache = Cache();
    // Only successes are stored, so a missing or malformed atlas is looked for and logged again on
    // the next call.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto path = Resources::Find("ui/" + name + ".json");
    if (!path) {
        Log::Error("sprite atlas \"" + name + "\": ui/" + name + ".json not found under " +
                   Resources::AssetRoot().string());
        return nullptr;
    }
    std::string error;
    auto collection = LoadFile(*path, &error);
    if (!collection) {
        Log::Error(error);
        return nullptr;
    }
    // Replaces the file stem set by LoadFile with the full name asked for: for "menu/icons" the
    // stem is just "icons".
    collection->name_ = name;
    cache.emplace(name, collection);
    return collection;
}

std::shared_ptr<SpriteCollection> SpriteCollection::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string scratch;
    std::string& err = error ? *error : scratch;
    const std::string where = file.string();

    if (!std::filesystem::is_regular_file(file)) {
        err = where + ": cannot be opened";
        return nullptr;
    }
    nlohmann::json j;
    if (!json_data::ReadFile(file, &j, &err)) {
        err = where + ": " + err;
        return nullptr;
    }
    if (!j.is_object()) {
        err = where + ": the top level is not an object";
        return nullptr;
    }

    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<SpriteCollection> c(new SpriteCollection());
    c->name_ = file.stem().string();
    std::string why;
    if (!ReadInt(j, "width", &c->width_, &why) || !ReadInt(j, "height", &c->height_, &why)) {
        err = where + ": " + why;
        return nullptr;
    }
    if (c->width_ <= 0 || c->height_ <= 0) {
        err = where + ": \"width\" and \"height\" must be positive";
        return nullptr;
    }
    auto image = j.find("image");
    if (image == j.end() || !image->is_string() || image->get<std::string>().empty()) {
        err = where + ": missing \"image\"";
        return nullptr;
    }
    const std::filesystem::path imageName(image->get<std::string>());
    if (imageName.is_absolute() || imageName.has_parent_path()) {
        // The image sits beside its atlas file; a path would let a data file reach anywhere.
        err = where + ": \"image\" must be a file name beside the atlas, got \"" + imageName.string() + "\"";
        return nullptr;
    }
    c->imagePath_ = file.parent_path() / imageName;

    auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_array()) {
        err = where + ": missing \"sprites\" array";
        return nullptr;
    }
    for (size_t i = 0; i < sprites->size(); ++i) {
        const auto& s = (*sprites)[i];
        const std::string entry = where + ": sprite " + std::to_string(i);
        if (!s.is_object()) {
            err = entry + " is not an object";
            return nullptr;
        }
        SpriteDefinition d;
        auto n = s.find("name");
        if (n == s.end() || !n->is_string() || n->get<std::string>().empty()) {
            err = entry + ": missing \"name\"";
            return nullptr;
        }
        d.name = n->get<std::string>();
        const std::string named = where + ": sprite \"" + d.name + "\"";
        if (!ReadInt(s, "x", &d.x, &why) || !ReadInt(s, "y", &d.y, &why) || !ReadInt(s, "w", &d.width, &why) ||
            !ReadInt(s, "h", &d.height, &why)) {
            err = named + ": " + why;
            return nullptr;
        }
        if (auto b = s.find("border"); b != s.end()) {
            if (!b->is_array() || b->size() != 4) {
                err = named + ": \"border\" must be [left, bottom, right, top]";
                return nullptr;
            }
            for (int k = 0; k < 4; ++k) {
                if (!(*b)[k].is_number()) {
                    err = named + ": \"border\" must hold numbers";
                    return nullptr;
                }
                d.border[k] = (*b)[k].get<float>();
            }
        }
        // File order is kept because the position in this list is the sprite's id.
        c->sprites_.push_back(std::move(d));
    }
    if (!c->Index(&err)) {
        err = where + ": " + err;
        return nullptr;
    }
    return c;
}

std::shared_ptr<SpriteCollection> SpriteCollection::Create(std::string name, int width, int height,
                                                           std::vector<SpriteDefinition> sprites,
                                                           std::vector<unsigned char> rgba) {
    std::shared_ptr<SpriteCollection> c(new SpriteCollection());
    c->name_ = std::move(name);
    c->width_ = width;
    c->height_ = height;
    c->sprites_ = std::move(sprites);
    // Pixel data of the wrong size is logged and dropped but does not fail the atlas: names and
    // rectangles still work, and texture() then gives null. For 2 x 2 the buffer must hold 16
    // bytes.
    if (!rgba.empty() && rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("sprite atlas \"" + c->name_ + "\": pixel data does not match " + std::to_string(width) + " x " +
                   std::to_string(height));
        rgba.clear();
    }
    c->pixels_ = std::move(rgba);
    std::string err;
    // The size is tested first since Index divides by it; an empty err afterwards therefore means
    // the size was at fault.
    if (width <= 0 || height <= 0 || !c->Index(&err)) {
        Log::Error("sprite atlas \"" + c->name_ + "\": " + (err.empty() ? "size must be positive" : err));
        return nullptr;
    }
    return c;
}

// Whoever holds a shared_ptr keeps the old atlas; a later Load of that name makes a separate one.
void SpriteCollection::ClearCache() { Cache().clear(); }

bool SpriteCollection::Index(std::string* error) {
    byName_.clear();
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    for (size_t i = 0; i < sprites_.size(); ++i) {
        SpriteDefinition& d = sprites_[i];
        const std::string named = "sprite \"" + d.name + "\"";
        // A rectangle may touch the image edge but not pass it: in an image 64 wide, x 48 with
        // width 16 fits and width 17 does not.
        if (d.width <= 0 || d.height <= 0 || d.x < 0 || d.y < 0 || d.x + d.width > width_ ||
            d.y + d.height > height_) {
            *error = named + ": rectangle " + std::to_string(d.x) + "," + std::to_string(d.y) + " " +
                     std::to_string(d.width) + "x" + std::to_string(d.height) + " is not inside the image";
            return false;
        }
        const Vector4 b = d.border;
        if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > static_cast<float>(d.width) ||
            b.y + b.w > static_cast<float>(d.height)) {
            *error = named + ": \"border\" does not fit the sprite";
            return false;
        }
        if (!byName_.emplace(d.name, static_cast<int>(i)).second) {
            *error = named + ": the name is used twice";
            return false;
        }
        // Image rows run top down; texture coordinates run bottom up.
        d.uvMin = {static_cast<float>(d.x) / w, 1.0f - static_cast<float>(d.y + d.height) / h};
        // The top edge in the image becomes the larger v. In a 100 x 100 atlas, x 10, y 20, w 30,
        // h 40 gives uvMin (0.1, 0.4) and uvMax (0.4, 0.8).
        d.uvMax = {static_cast<float>(d.x + d.width) / w, 1.0f - static_cast<float>(d.y) / h};
    }
    return true;
}

int SpriteCollection::GetSpriteIdByName(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}

// The pointer goes into sprites_ and is good only while the atlas lives, so hold the shared_ptr
// for as long as it is used.
const SpriteDefinition* SpriteCollection::GetSprite(int id) const {
    if (id < 0 || id >= static_cast<int>(sprites_.size())) return nullptr;
    return &sprites_[static_cast<size_t>(id)];
}

std::shared_ptr<Texture2D> SpriteCollection::texture() {
    // A failure is remembered too; otherwise each call would try the image again.
    if (texture_ || textureFailed_) return texture_;
    if (!pixels_.empty()) {
        // Pixels given in code run top row first like an image file; textures run bottom first.
        const size_t row = static_cast<size_t>(width_) * 4;
        std::vector<unsigned char> flipped(pixels_.size());
        // Row y is taken from height - 1 - y: with 3 rows, output row 0 is input row 2.
        for (int y = 0; y < height_; ++y)
            std::copy_n(&pixels_[static_cast<size_t>(height_ - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
        texture_ = Texture2D::FromPixels(width_, height_, flipped.data());
    } else if (!imagePath_.empty()) {
        // A picture of another size only earns a warning, and the sprites' coordinates stay
        // fractions of the size the atlas states.
        texture_ = Texture2D::LoadDeferred(imagePath_);
        if (texture_ && (texture_->width() != width_ || texture_->height() != height_))
            Log::Warning("sprite atlas \"" + name_ + "\": image is " + std::to_string(texture_->width()) + " x " +
                         std::to_string(texture_->height()) + ", the atlas says " + std::to_string(width_) + " x " +
                         std::to_string(height_));
    }
    if (texture_) texture_->name = name_;
    textureFailed_ = !texture_;
    return texture_;
}

void SpriteCollection::StartDecoding() {
    if (const auto& t = texture()) t->StartDecoding();
}

void SpriteCollection::StartDecodingLoaded() {
    // Reaches only atlases that came through Load; those made by calling LoadFile or Create
    // directly are not in the cache.
    for (const auto& [name, atlas] : Cache()) atlas->StartDecoding();
}

std::shared_ptr<Material> SpriteCollection::material() {
    if (!material_) {
        material_ = Material::Create(Material::Shader::UnlitTransparent);
        material_->name = name_;
        // Null when the image failed; the material is still made and kept.
        material_->mainTexture = texture();
    }
    return material_;
}

}  // namespace eng
