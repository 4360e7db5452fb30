#include "content/stage/CatalogueData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "content/Settings.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteCollection.h"
#include "engine/ui/Utf8.h"
#include "game/save/GameCatalogue.h"

namespace content::stage {

using game::CrusherListManager;
using json = nlohmann::json;
using Category = CrusherListManager::Category;
using OrderInsertData = CrusherListManager::OrderInsertData;

namespace {

// Reads the fields of one JSON object, keeping the first fault. `where` names
// the file and the entry ("crushers.json: crushers[3] \"Blue stamp\"").
class Fields {
public:
    Fields(const json& object, std::string where, std::string* error)
        : obj_(object), where_(std::move(where)), error_(error) {
        if (!obj_.is_object()) Fail("", "expected an object, got " + Show(obj_));
    }

    bool ok() const { return error_->empty(); }
    const std::string& where() const { return where_; }

    void Fail(const std::string& field, const std::string& message) {
        if (!error_->empty()) return;
        *error_ = where_ + (field.empty() ? "" : ": " + field) + ": " + message;
    }

    // Refuses fields that nobody reads: a misspelt name would otherwise fall
    // back to nothing without a word.
    void Only(std::initializer_list<const char*> known) {
        if (!ok()) return;
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) {
                Fail(it.key(), "unknown field");
                return;
            }
        }
    }

    bool Has(const char* key) const { return ok() && obj_.contains(key); }

    const json* Get(const char* key) {
        if (!ok()) return nullptr;
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            Fail(key, "missing");
            return nullptr;
        }
        return &*it;
    }

    std::string String(const char* key, bool allowEmpty = false) {
        const json* v = Get(key);
        if (!v) return {};
        if (!v->is_string()) {
            Fail(key, "expected a string, got " + Show(*v));
            return {};
        }
        std::string s = v->get<std::string>();
        if (s.empty() && !allowEmpty) Fail(key, "must not be empty");
        return s;
    }

    int Int(const char* key, int lo, int hi) { return IntOf(Get(key), key, lo, hi); }

    int IntOf(const json* v, const std::string& key, int lo, int hi) {
        if (!v) return 0;
        if (!v->is_number_integer()) {
            Fail(key, "expected a whole number, got " + Show(*v));
            return 0;
        }
        const long long n = v->get<long long>();
        if (n < lo || n > hi) {
            Fail(key, "must be " + Range(lo, hi) + ", got " + std::to_string(n));
            return 0;
        }
        return static_cast<int>(n);
    }

    float Float(const char* key, float lo, float hi) { return FloatOf(Get(key), key, lo, hi); }

    float FloatOf(const json* v, const std::string& key, float lo, float hi) {
        if (!v) return 0;
        if (!v->is_number()) {
            Fail(key, "expected a number, got " + Show(*v));
            return 0;
        }
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream s;
            s << "must be from " << lo << " to " << hi << ", got " << d;
            Fail(key, s.str());
            return 0;
        }
        return static_cast<float>(d);
    }

    bool Bool(const char* key) {
        const json* v = Get(key);
        if (!v) return false;
        if (!v->is_boolean()) {
            Fail(key, "expected true or false, got " + Show(*v));
            return false;
        }
        return v->get<bool>();
    }

    eng::Color ColorOf(const json* v, const std::string& key) {
        if (!v) return eng::Color::White();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            if (s.size() == 7 && s[0] == '#') {
                int ch[6];
                bool good = true;
                for (int i = 0; i < 6; ++i) good = good && (ch[i] = hex(s[1 + i])) >= 0;
                if (good) return eng::Color::Bytes(ch[0] * 16 + ch[1], ch[2] * 16 + ch[3], ch[4] * 16 + ch[5]);
            }
        }
        Fail(key, "expected a colour \"#RRGGBB\", got " + Show(*v));
        return eng::Color::White();
    }
    eng::Color Colour(const char* key) { return ColorOf(Get(key), key); }

    eng::Vector3 Vec3(const char* key, float limit) {
        const json* v = Get(key);
        if (!v) return {};
        if (!v->is_array() || v->size() != 3) {
            Fail(key, "expected [x, y, z], got " + Show(*v));
            return {};
        }
        eng::Vector3 out;
        for (int i = 0; i < 3; ++i) out[i] = FloatOf(&(*v)[i], std::string(key) + "[" + std::to_string(i) + "]", -limit, limit);
        return out;
    }

    eng::FloatRange Span(const char* key, float lo, float hi) {
        const json* v = Get(key);
        if (!v) return {};
        if (!v->is_array() || v->size() != 2) {
            Fail(key, "expected [low, high], got " + Show(*v));
            return {};
        }
        const float a = FloatOf(&(*v)[0], std::string(key) + "[0]", lo, hi);
        const float b = FloatOf(&(*v)[1], std::string(key) + "[1]", lo, hi);
        if (ok() && a > b) Fail(key, "low end above high end");
        return {a, b};
    }

    template <class E, size_t N>
    E Choice(const char* key, const std::pair<const char*, E> (&choices)[N]) {
        const json* v = Get(key);
        if (!v) return choices[0].second;
        std::string names;
        for (const auto& c : choices) names += std::string(names.empty() ? "" : ", ") + c.first;
        if (v->is_string())
            for (const auto& c : choices)
                if (*v == c.first) return c.second;
        Fail(key, "expected one of " + names + ", got " + Show(*v));
        return choices[0].second;
    }

    static std::string Show(const json& v) {
        std::string s = v.dump();
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return s;
    }

private:
    static std::string Range(int lo, int hi) {
        if (hi == std::numeric_limits<int>::max()) return "at least " + std::to_string(lo);
        return "from " + std::to_string(lo) + " to " + std::to_string(hi);
    }

    const json& obj_;
    std::string where_;
    std::string* error_;
};

constexpr int kMaxPrice = 10'000'000;
constexpr float kMaxCoord = 10'000;

constexpr std::pair<const char*, Category> kCategories[] = {{"NORMAL", Category::NORMAL},
                                                           {"DAILY_BONUS", Category::DAILY_BONUS},
                                                           {"CLEAR_PERCENT_BONUS", Category::CLEAR_PERCENT_BONUS},
                                                           {"REWARDED_VIDEO", Category::REWARDED_VIDEO},
                                                           {"BOSS", Category::BOSS}};
constexpr std::pair<const char*, CrusherKind> kKinds[] = {
    {"press", CrusherKind::Press}, {"mallet", CrusherKind::Mallet}, {"weight", CrusherKind::Weight},
    {"anvil", CrusherKind::Anvil}, {"roller", CrusherKind::Roller}, {"stamp", CrusherKind::Stamp},
    {"mace", CrusherKind::Mace},   {"boot", CrusherKind::Boot},     {"glove", CrusherKind::Glove},
    {"block", CrusherKind::Block}};
constexpr std::pair<const char*, CrusherDecor> kDecors[] = {{"none", CrusherDecor::None},
                                                           {"sparkle", CrusherDecor::Sparkle},
                                                           {"gem", CrusherDecor::Gem},
                                                           {"crown", CrusherDecor::Crown}};
constexpr std::pair<const char*, eng::ParticleShape> kShapes[] = {{"hemisphere", eng::ParticleShape::Hemisphere},
                                                                 {"sphere", eng::ParticleShape::Sphere},
                                                                 {"circle", eng::ParticleShape::Circle},
                                                                 {"cone", eng::ParticleShape::Cone}};
constexpr std::pair<const char*, BackdropLook> kLooks[] = {
    {"sky", BackdropLook::Sky},         {"sunset", BackdropLook::Sunset}, {"meadow", BackdropLook::Meadow},
    {"night", BackdropLook::Night},     {"candy", BackdropLook::Candy},   {"dots", BackdropLook::Dots},
    {"checker", BackdropLook::Checker}, {"ocean", BackdropLook::Ocean},   {"desert", BackdropLook::Desert},
    {"snow", BackdropLook::Snow},       {"volcano", BackdropLook::Volcano}};

const char* CategoryName(Category c) {
    for (const auto& k : kCategories)
        if (k.second == c) return k.first;
    return "?";
}

bool ReadFile(const std::filesystem::path& path, json* out, std::string* error) {
    const std::string file = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = file + ": cannot be read (" + path.string() + ")";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        *out = json::parse(text.str());
    } catch (const json::parse_error& e) {
        *error = file + ": not valid JSON: " + e.what();
        return false;
    }
    if (!out->is_object()) {
        *error = file + ": expected an object at the top, got " + Fields::Show(*out);
        return false;
    }
    return true;
}

// The top-level array `key` of `file`, with at least `min` entries.
const json* ListOf(Fields& top, const char* key, size_t min) {
    const json* list = top.Get(key);
    if (!list) return nullptr;
    if (!list->is_array()) {
        top.Fail(key, "expected a list, got " + Fields::Show(*list));
        return nullptr;
    }
    if (list->size() < min) {
        top.Fail(key, "expected at least " + std::to_string(min) + (min == 1 ? " entry" : " entries") + ", got " +
                          std::to_string(list->size()));
        return nullptr;
    }
    return list;
}

std::string EntryName(const std::string& file, const char* list, size_t i, const json& entry) {
    std::string where = file + ": " + list + "[" + std::to_string(i) + "]";
    if (entry.is_object()) {
        auto it = entry.find("name");
        if (it != entry.end() && it->is_string()) where += " \"" + it->get<std::string>() + "\"";
    }
    return where;
}

Pose ReadPose(Fields& f, const char* key, bool withScale, std::string* error) {
    Pose pose;
    const json* v = f.Get(key);
    if (!v) return pose;
    Fields p(*v, f.where() + ": " + key, error);
    if (withScale) p.Only({"pos", "euler", "scale"});
    else p.Only({"pos", "euler"});
    pose.pos = p.Vec3("pos", kMaxCoord);
    pose.euler = p.Vec3("euler", 3600);
    if (withScale) {
        pose.scale = p.Vec3("scale", kMaxCoord);
        if (p.ok() && (pose.scale.x <= 0 || pose.scale.y <= 0 || pose.scale.z <= 0)) p.Fail("scale", "must be above 0");
    }
    return pose;
}

CrushEffectLook ReadEffect(Fields& f, std::string* error) {
    CrushEffectLook e;
    const json* v = f.Get("effect");
    if (!v) return e;
    Fields p(*v, f.where() + ": effect", error);
    p.Only({"colors", "count", "speed", "size", "lifetime", "gravity", "shape", "sparks"});
    if (const json* colors = p.Get("colors")) {
        if (!colors->is_array() || colors->size() != 2) {
            p.Fail("colors", "expected two colours, got " + Fields::Show(*colors));
        } else {
            e.color1 = p.ColorOf(&(*colors)[0], "colors[0]");
            e.color2 = p.ColorOf(&(*colors)[1], "colors[1]");
        }
    }
    e.count = p.Int("count", 1, 500);
    e.speed = p.Span("speed", 0, 100);
    e.size = p.Span("size", 0.001f, 10);
    e.lifetime = p.Span("lifetime", 0.01f, 10);
    e.gravity = p.Float("gravity", -10, 10);
    e.shape = p.Choice("shape", kShapes);
    if (p.Has("sparks")) e.sparks = p.Colour("sparks");
    return e;
}

std::vector<OrderInsertData> ReadOrder(Fields& top, int count, bool frontAllowed) {
    std::vector<OrderInsertData> order;
    if (!top.Has("order")) {
        top.Get("order");  // reports it missing
        return order;
    }
    const json* list = ListOf(top, "order", 0);
    if (!list) return order;
    std::set<int> placed;
    for (size_t i = 0; i < list->size() && top.ok(); ++i) {
        const std::string field = "order[" + std::to_string(i) + "]";
        const json& entry = (*list)[i];
        if (!entry.is_object() || !entry.contains("orderNo") || !entry.contains("insertNo") || entry.size() != 2 ||
            !entry["insertNo"].is_array()) {
            top.Fail(field, "expected {\"orderNo\": n, \"insertNo\": [..]}, got " + Fields::Show(entry));
            break;
        }
        OrderInsertData d;
        const bool front = frontAllowed && i == 0;
        d.orderNo = top.IntOf(&entry["orderNo"], field + ".orderNo", front ? -1 : 0, count - 1);
        for (size_t k = 0; k < entry["insertNo"].size() && top.ok(); ++k) {
            const int no = top.IntOf(&entry["insertNo"][k], field + ".insertNo[" + std::to_string(k) + "]", 0, count - 1);
            if (top.ok() && !placed.insert(no).second)
                top.Fail(field + ".insertNo[" + std::to_string(k) + "]",
                         "number " + std::to_string(no) + " is already placed by an earlier exception");
            d.insertNo.push_back(no);
        }
        order.push_back(std::move(d));
    }
    // An exception after a number that is itself moved elsewhere would never be used.
    for (size_t i = 0; i < order.size() && top.ok(); ++i)
        if (order[i].orderNo >= 0 && placed.count(order[i].orderNo))
            top.Fail("order[" + std::to_string(i) + "].orderNo",
                     "number " + std::to_string(order[i].orderNo) + " is inserted by another exception, so its own would never apply");
    return order;
}

bool ReadCrushers(const std::filesystem::path& dir, CatalogueData* out, std::string* error) {
    const std::string file = "crushers.json";
    json doc;
    if (!ReadFile(dir / file, &doc, error)) return false;
    Fields top(doc, file, error);
    top.Only({"crushers", "order"});
    const json* list = ListOf(top, "crushers", kMinCrushers);
    if (!list) return false;
    for (size_t i = 0; i < list->size() && error->empty(); ++i) {
        const json& entry = (*list)[i];
        Fields f(entry, EntryName(file, "crushers", i, entry), error);
        f.Only({"name", "kind", "variant", "category", "price", "body", "accent", "decor", "restPose", "crushPose",
                "shopSample", "shopButton", "effect"});
        CrusherEntry c;
        c.name = f.String("name");
        c.kind = f.Choice("kind", kKinds);
        c.variant = f.Int("variant", 0, 1);
        c.category = f.Choice("category", kCategories);
        c.price = f.Int("price", 0, kMaxPrice);
        c.body = f.Colour("body");
        c.accent = f.Colour("accent");
        c.decor = f.Choice("decor", kDecors);
        c.restPose = ReadPose(f, "restPose", false, error);
        c.crushPose = ReadPose(f, "crushPose", false, error);
        c.shopSample = ReadPose(f, "shopSample", true, error);
        c.shopButton = ReadPose(f, "shopButton", true, error);
        c.effect = ReadEffect(f, error);
        if (!f.ok()) break;

        // The numbers the bonuses and the shop rely on.
        const int n = static_cast<int>(i);
        auto must = [&](bool good, const std::string& what) {
            if (!good)
                f.Fail("category", "crusher " + std::to_string(n) + " " + what + ", not " + CategoryName(c.category));
        };
        const bool sold = c.category == Category::NORMAL || c.category == Category::REWARDED_VIDEO;
        if (n == 0) {
            must(c.category == Category::NORMAL, "is everyone's first crusher and must be NORMAL");
            if (f.ok() && c.price != 0) f.Fail("price", "crusher 0 is everyone's first crusher and must be free");
        } else if (n <= 12) {
            must(sold, "is sold in the shop and must be NORMAL or REWARDED_VIDEO");
        } else if (n <= 16) {
            must(c.category == Category::DAILY_BONUS, "is a daily-bonus crusher and must be DAILY_BONUS");
        } else if (n == CrusherListManager::FIRST_TREASURE_WASHER_NO) {
            must(c.category == Category::CLEAR_PERCENT_BONUS || c.category == Category::BOSS,
                 "is the first treasure crusher and must be CLEAR_PERCENT_BONUS or BOSS");
        } else if (n < CrusherListManager::FIRST_BOSS_WASHER_NO + CrusherListManager::BOSS_WASHER_NUM) {
            must(c.category == Category::BOSS, "is a boss crusher and must be BOSS");
        }
        out->crushers.push_back(std::move(c));
    }
    if (!error->empty()) return false;
    out->crusherOrder = ReadOrder(top, static_cast<int>(out->crushers.size()), true);
    return error->empty();
}

// Whether an interface atlas has the picture.
bool SpriteExists(const std::string& name) {
    for (const char* atlas : {"ui_common", "ui_pictures", "ui_items", "ui_flags", "ui_font_digits"}) {
        auto a = eng::SpriteCollection::Load(atlas);
        if (a && a->GetSpriteIdByName(name) >= 0) return true;
    }
    return false;
}

BackdropLayout ReadBackdrop(Fields& f) {
    BackdropLayout b;
    b.name = f.String("name");
    b.look = f.Choice("look", kLooks);
    b.sky = f.Colour("sky");
    b.ground = f.Colour("ground");
    b.accent = f.Colour("accent");
    b.prop = f.Colour("prop");
    return b;
}

bool ReadBackgrounds(const std::filesystem::path& dir, CatalogueData* out, std::string* error) {
    const std::string file = "backgrounds.json";
    json doc;
    if (!ReadFile(dir / file, &doc, error)) return false;
    Fields top(doc, file, error);
    top.Only({"backgrounds", "boss", "order"});
    const json* list = ListOf(top, "backgrounds", kMinBackgrounds);
    if (!list) return false;
    for (size_t i = 0; i < list->size() && error->empty(); ++i) {
        const json& entry = (*list)[i];
        Fields f(entry, EntryName(file, "backgrounds", i, entry), error);
        f.Only({"name", "look", "price", "isRewardedVideo", "isDailyBonus", "previewSprite", "iconSprite", "sky",
                "ground", "accent", "prop"});
        BackgroundEntry b;
        b.backdrop = ReadBackdrop(f);
        b.price = f.Int("price", 0, kMaxPrice);
        b.isRewardedVideo = f.Bool("isRewardedVideo");
        b.isDailyBonus = f.Bool("isDailyBonus");
        b.previewSprite = f.String("previewSprite");
        b.iconSprite = f.String("iconSprite");
        for (auto [key, sprite] : {std::pair{"previewSprite", &b.previewSprite}, {"iconSprite", &b.iconSprite}})
            if (f.ok() && !SpriteExists(*sprite)) f.Fail(key, "no picture named \"" + *sprite + "\" in the interface atlases");
        const int n = static_cast<int>(i);
        if (f.ok() && n == 0 && (b.price != 0 || b.isDailyBonus))
            f.Fail(b.price != 0 ? "price" : "isDailyBonus", "background 0 is everyone's first background and must be free");
        if (f.ok() && n >= 5 && n <= 9 && !b.isDailyBonus)
            f.Fail("isDailyBonus", "background " + std::to_string(n) + " is a daily-bonus background and must say true");
        if (!f.ok()) break;
        out->backgrounds.push_back(std::move(b));
    }
    if (!error->empty()) return false;
    if (const json* boss = ListOf(top, "boss", 1)) {
        for (size_t i = 0; i < boss->size() && error->empty(); ++i) {
            const json& entry = (*boss)[i];
            Fields f(entry, EntryName(file, "boss", i, entry), error);
            f.Only({"name", "look", "sky", "ground", "accent", "prop"});
            BackdropLayout b = ReadBackdrop(f);
            if (f.ok()) out->bossBackdrops.push_back(std::move(b));
        }
    }
    if (!error->empty()) return false;
    out->backgroundOrder = ReadOrder(top, static_cast<int>(out->backgrounds.size()), false);
    return error->empty();
}

bool ReadCharacters(const std::filesystem::path& dir, CatalogueData* out, std::string* error) {
    const std::string file = "characters.json";
    json doc;
    if (!ReadFile(dir / file, &doc, error)) return false;
    Fields top(doc, file, error);
    top.Only({"customFont"});
    out->customFont = top.String("customFont");
    if (top.ok() && eng::EncodeUtf8(eng::DecodeUtf8(out->customFont)) != out->customFont)
        top.Fail("customFont", "is not valid UTF-8");
    return error->empty();
}

struct GameData {
    bool tried = false;
    bool ok = false;
    std::string error;
    CatalogueData data;
};

GameData& Game() {
    static GameData g;
    return g;
}

}  // namespace

bool LoadCatalogueData(const std::filesystem::path& dir, CatalogueData* out, std::string* error) {
    std::string why;
    CatalogueData data;
    const bool ok = ReadCrushers(dir, &data, &why) && ReadBackgrounds(dir, &data, &why) && ReadCharacters(dir, &data, &why);
    if (!ok) {
        if (error) *error = why;
        return false;
    }
    *out = std::move(data);
    return true;
}

bool LoadGameCatalogues(std::string* error) {
    GameData& g = Game();
    if (!g.tried) {
        g.tried = true;
        g.ok = LoadCatalogueData(DataDir(), &g.data, &g.error);
        if (g.ok) InstallCatalogueCounts();
    }
    if (!g.ok && error) *error = g.error;
    return g.ok;
}

const CatalogueData* GameCatalogues() {
    std::string error;
    if (LoadGameCatalogues(&error)) return &Game().data;
    static bool told = false;
    if (!told) eng::Log::Error("catalogues: " + error);
    told = true;
    return nullptr;
}

void InstallCatalogueCounts() {
    GameData& g = Game();
    if (!g.ok) return;
    // Sizes of data loaded once and kept for the whole run: known before any
    // scene exists, so the saved choice is never checked against a default.
    const int crushers = static_cast<int>(g.data.crushers.size());
    const int backgrounds = static_cast<int>(g.data.backgrounds.size());
    game::GameCatalogue::SetCrusherCount([crushers] { return crushers; });
    game::GameCatalogue::SetBGCount([backgrounds] { return backgrounds; });
}

std::string CrusherTemplateName(int no) { return "Crusher_" + std::to_string(no); }
std::string BackgroundTemplateName(int no) { return "BackGround_" + std::to_string(no); }
std::string BossBackgroundTemplateName(int no) { return "BackGround_Boss_" + std::to_string(no); }

}  // namespace content::stage
