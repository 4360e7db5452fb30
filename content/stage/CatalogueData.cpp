/*
 * Turns the three JSON catalogue files into one checked CatalogueData and keeps the game's copy
 * for the whole run. The readers share one pattern: open the file, refuse unknown fields, read
 * each field within its range, then check rules that span fields or entries. A fault travels up as
 * a JsonFault, which LoadCatalogueData turns into false and a message. LoadGameCatalogues runs
 * that once, stores the outcome in the single GameData and passes the item counts to
 * GameCatalogue. GameCatalogues gives the rest of the program a pointer to the stored data,
 * loading it if needed.
 */
#include "content/stage/CatalogueData.h"

#include <set>

#include "content/JsonFields.h"
#include "content/Settings.h"
#include "content/ui/Widgets.h"
#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"
#include "game/save/GameCatalogue.h"

namespace content::stage {

using game::CrusherListManager;
using json = nlohmann::json;
using Category = CrusherListManager::Category;
using OrderInsertData = CrusherListManager::OrderInsertData;

namespace {

constexpr int kMaxPrice = 10'000'000;
// Bounds positions and scales alike; angles have their own limit in ReadPose.
constexpr float kMaxCoord = 10'000;

// The tables from here to kLooks pair the spelling used in the files with the enum value, and
// NeedChoice picks from them. A new enum value needs a row here before a file can name it.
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

// Searches kCategories backwards, from value to spelling, so that a fault message shows the
// category as the file writes it. A value with no row gives "?".
const char* CategoryName(Category c) {
    for (const auto& k : kCategories)
        if (k.second == c) return k.first;
    return "?";
}

// The top-level file read as an object, or the fault.
json ReadTop(const std::filesystem::path& dir, const std::string& file) {
    // Both faults are thrown directly because no JsonWhere exists yet; callers make theirs after
    // this returns.
    json doc;
    std::string error;
    if (!ReadJsonFile(dir / file, &doc, &error)) throw JsonFault{error};
    if (!doc.is_object()) throw JsonFault{file + ": must be an object at the top, got " + ShowJson(doc)};
    return doc;
}

// Reads one pose object. Without withScale a "scale" field is refused as unknown and the pose
// keeps its default scale of 1, 1, 1; with it the field is required.
Pose ReadPose(const json& o, const char* key, bool withScale, const JsonWhere& at) {
    Pose pose;
    const JsonWhere p = at.Member(key);
    const json& v = NeedObject(o, key, at);
    if (withScale) OnlyFields(v, {"pos", "euler", "scale"}, p);
    else OnlyFields(v, {"pos", "euler"}, p);
    pose.pos = NeedVector3(v, "pos", p, kMaxCoord);
    // Angles may go past a full turn: 3600 degrees is ten turns.
    pose.euler = NeedVector3(v, "euler", p, 3600);
    if (withScale) {
        pose.scale = NeedVector3(v, "scale", p, kMaxCoord);
        // A scale of 0 would flatten the model and a negative one would mirror it, so each axis is
        // checked separately.
        if (pose.scale.x <= 0 || pose.scale.y <= 0 || pose.scale.z <= 0) p.Fail("scale", "must be above 0");
    }
    return pose;
}

eng::FloatRange Span(const json& o, const char* key, const JsonWhere& at, float lo, float hi) {
    const auto [a, b] = NeedSpan(o, key, at, lo, hi);
    return {a, b};
}

// Reads the particle look of a crusher's hit. Its path is built from the crusher's own, so a fault
// names both the crusher and the field inside "effect".
CrushEffectLook ReadEffect(const json& o, const JsonWhere& at) {
    CrushEffectLook e;
    const JsonWhere p = at.Member("effect");
    const json& v = NeedObject(o, "effect", at);
    OnlyFields(v, {"colors", "count", "speed", "size", "lifetime", "gravity", "shape", "sparks"}, p);
    // The minimum and maximum are both 2, so colors[0] and colors[1] below are sure to exist.
    const json& colors = NeedArray(v, "colors", p, 2, 2);
    e.color1 = ColourAt(colors[0], p, "colors[0]");
    e.color2 = ColourAt(colors[1], p, "colors[1]");
    e.count = NeedInteger(v, "count", p, 1, 500);
    e.speed = Span(v, "speed", p, 0, 100);
    // The lower bounds of size and lifetime are above 0, unlike that of speed, so a particle may
    // stand still but cannot have zero size or zero life.
    e.size = Span(v, "size", p, 0.001f, 10);
    e.lifetime = Span(v, "lifetime", p, 0.01f, 10);
    e.gravity = NeedNumber(v, "gravity", p, -10, 10);
    e.shape = NeedChoice(v, "shape", p, kShapes);
    // The one optional field: when it is absent, sparks stays empty, which differs from any
    // colour.
    if (v.contains("sparks")) e.sparks = NeedColour(v, "sparks", p);
    return e;
}

// Reads the shop ordering exceptions, each an orderNo with the numbers to insert there. It works
// in two passes: the first reads the entries and collects every inserted number, the second checks
// each orderNo against that full set. count is the catalogue's size, so valid numbers run from 0
// to count - 1.
std::vector<OrderInsertData> ReadOrder(const json& top, const JsonWhere& at, int count, bool frontAllowed) {
    std::vector<OrderInsertData> order;
    // Room for one exception per number plus one for the -1 entry.
    const json& list = NeedArray(top, "order", at, 0, static_cast<size_t>(count) + 1);
    // Shared by all the entries, so a number can be inserted only once in the whole list.
    std::set<int> placed;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonWhere e = at.Entry("order", i);
        const json& entry = list[i];
        OnlyFields(entry, {"orderNo", "insertNo"}, e);
        OrderInsertData d;
        // Only the very first entry may use -1 instead of an item number, and only if the caller
        // allows it; any later entry starts from 0.
        const bool front = frontAllowed && i == 0;
        d.orderNo = NeedInteger(entry, "orderNo", e, front ? -1 : 0, count - 1);
        const json& numbers = NeedArray(entry, "insertNo", e, 0, static_cast<size_t>(count));
        for (size_t k = 0; k < numbers.size(); ++k) {
            const std::string field = "insertNo[" + std::to_string(k) + "]";
            const int no = IntegerAt(numbers[k], e, field, 0, count - 1);
            // insert answers false in .second when the number is already in the set. This also
            // catches a repeat within one entry: [9, 9] fails at insertNo[1].
            if (!placed.insert(no).second)
                e.Fail(field, "number " + std::to_string(no) + " is already placed by an earlier exception");
            d.insertNo.push_back(no);
        }
        order.push_back(std::move(d));
    }
    // An exception after a number that is itself moved elsewhere would never be used.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].orderNo >= 0 && placed.count(order[i].orderNo))
            at.Entry("order", i).Fail("orderNo", "number " + std::to_string(order[i].orderNo) +
                                                     " is inserted by another exception, so its own would never apply");
    return order;
}

// An entry's place in the array is its crusher number, so inserting or removing one in the middle
// renumbers all that follow and can break the category rules below.
void ReadCrushers(const std::filesystem::path& dir, CatalogueData* out) {
    const std::string file = "crushers.json";
    const json top = ReadTop(dir, file);
    const JsonWhere at(file);
    OnlyFields(top, {"crushers", "order"}, at);
    const json& list = NeedArray(top, "crushers", at, static_cast<size_t>(kMinCrushers), kAnyCount);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const JsonWhere f = at.Entry("crushers", i, entry);
        OnlyFields(entry, {"name", "kind", "variant", "category", "price", "body", "accent", "decor", "restPose",
                           "crushPose", "shopSample", "shopButton", "effect"},
                   f);
        CrusherEntry c;
        c.name = NeedText(entry, "name", f);
        c.kind = NeedChoice(entry, "kind", f, kKinds);
        c.variant = NeedInteger(entry, "variant", f, 0, 1);
        c.category = NeedChoice(entry, "category", f, kCategories);
        c.price = NeedInteger(entry, "price", f, 0, kMaxPrice);
        c.body = NeedColour(entry, "body", f);
        c.accent = NeedColour(entry, "accent", f);
        c.decor = NeedChoice(entry, "decor", f, kDecors);
        c.restPose = ReadPose(entry, "restPose", false, f);
        c.crushPose = ReadPose(entry, "crushPose", false, f);
        c.shopSample = ReadPose(entry, "shopSample", true, f);
        c.shopButton = ReadPose(entry, "shopButton", true, f);
        c.effect = ReadEffect(entry, f);

        // The numbers the bonuses and the shop rely on.
        const int n = static_cast<int>(i);
        // Reports a broken category rule against the "category" field, giving the number, the rule
        // and the category found.
        auto must = [&](bool good, const std::string& what) {
            if (!good) f.Fail("category", "crusher " + std::to_string(n) + " " + what + ", not " + CategoryName(c.category));
        };
        const bool sold = c.category == Category::NORMAL || c.category == Category::REWARDED_VIDEO;
        // The branches run in rising order and each relies on the earlier ones having failed.
        // Number 14, for example, passes over the first two and lands in n <= 16, so it must be
        // DAILY_BONUS. Numbers beyond the boss range match no branch and may have any category.
        if (n == 0) {
            must(c.category == Category::NORMAL, "is everyone's first crusher and must be NORMAL");
            if (c.price != 0) f.Fail("price", "crusher 0 is everyone's first crusher and must be free");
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
    // Comes after the loop because the order's numbers are checked against the final crusher
    // count.
    out->crusherOrder = ReadOrder(top, at, static_cast<int>(out->crushers.size()), true);
}

// Whether an interface atlas has the picture.
bool SpriteExists(const std::string& name) { return ui::FindAtlasOf(name) != nullptr; }

// Reads the fields that shop backgrounds and boss backdrops have in common. It leaves unknown
// fields to the caller, since the two kinds allow different sets.
BackdropLayout ReadBackdrop(const json& o, const JsonWhere& f) {
    BackdropLayout b;
    b.name = NeedText(o, "name", f);
    b.look = NeedChoice(o, "look", f, kLooks);
    b.sky = NeedColour(o, "sky", f);
    b.ground = NeedColour(o, "ground", f);
    b.accent = NeedColour(o, "accent", f);
    b.prop = NeedColour(o, "prop", f);
    return b;
}

void ReadBackgrounds(const std::filesystem::path& dir, CatalogueData* out) {
    const std::string file = "backgrounds.json";
    const json top = ReadTop(dir, file);
    const JsonWhere at(file);
    OnlyFields(top, {"backgrounds", "boss", "order"}, at);
    const json& list = NeedArray(top, "backgrounds", at, static_cast<size_t>(kMinBackgrounds), kAnyCount);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const JsonWhere f = at.Entry("backgrounds", i, entry);
        OnlyFields(entry, {"name", "look", "price", "isRewardedVideo", "isDailyBonus", "previewSprite", "iconSprite",
                           "sky", "ground", "accent", "prop"},
                   f);
        BackgroundEntry b;
        b.backdrop = ReadBackdrop(entry, f);
        b.price = NeedInteger(entry, "price", f, 0, kMaxPrice);
        b.isRewardedVideo = NeedFlag(entry, "isRewardedVideo", f);
        b.isDailyBonus = NeedFlag(entry, "isDailyBonus", f);
        b.previewSprite = NeedText(entry, "previewSprite", f);
        b.iconSprite = NeedText(entry, "iconSprite", f);
        // Pairs each field name with its value so that one check serves both pictures and the
        // fault still names the right field.
        for (auto [key, sprite] : {std::pair{"previewSprite", &b.previewSprite}, {"iconSprite", &b.iconSprite}})
            if (!SpriteExists(*sprite)) f.Fail(key, "no picture named \"" + *sprite + "\" in the interface atlases");
        const int n = static_cast<int>(i);
        // The fault names the field at fault, with price first if both are wrong.
        if (n == 0 && (b.price != 0 || b.isDailyBonus))
            f.Fail(b.price != 0 ? "price" : "isDailyBonus", "background 0 is everyone's first background and must be free");
        // Works one way only: 5 to 9 must be daily bonuses, but a later background may be one too.
        if (n >= 5 && n <= 9 && !b.isDailyBonus)
            f.Fail("isDailyBonus", "background " + std::to_string(n) + " is a daily-bonus background and must say true");
        out->backgrounds.push_back(std::move(b));
    }
    const json& boss = NeedArray(top, "boss", at, 1, kAnyCount);
    for (size_t i = 0; i < boss.size(); ++i) {
        const JsonWhere f = at.Entry("boss", i, boss[i]);
        OnlyFields(boss[i], {"name", "look", "sky", "ground", "accent", "prop"}, f);
        // Boss backdrops are numbered from 0 in their own list and are not part of the count that
        // the order below is checked against.
        out->bossBackdrops.push_back(ReadBackdrop(boss[i], f));
    }
    // Passes false, so here even the first exception must name a real background.
    out->backgroundOrder = ReadOrder(top, at, static_cast<int>(out->backgrounds.size()), false);
}

void ReadCharacters(const std::filesystem::path& dir, CatalogueData* out) {
    const std::string file = "characters.json";
    const json top = ReadTop(dir, file);
    const JsonWhere at(file);
    OnlyFields(top, {"customFont"}, at);
    out->customFont = NeedText(top, "customFont", at);
    // Malformed bytes do not come back the same after decoding and encoding, so any difference
    // means the text is invalid.
    if (eng::EncodeUtf8(eng::DecodeUtf8(out->customFont)) != out->customFont)
        at.Fail("customFont", "is not valid UTF-8");
}

// tried tells "not loaded yet" from "loaded and faulty": ok is false in both cases, but error is
// only filled in the second.
struct GameData {
    bool tried = false;
    bool ok = false;
    std::string error;
    CatalogueData data;
};

// Created on the first call, so it is ready however early in the run it is asked for.
GameData& Game() {
    static GameData g;
    return g;
}

}  // namespace

bool LoadCatalogueData(const std::filesystem::path& dir, CatalogueData* out, std::string* error) {
    // Filled locally and moved to *out only after all three readers succeed, so a fault leaves the
    // caller's data as it was. Reading stops at the first fault, so one is reported at a time.
    CatalogueData data;
    try {
        ReadCrushers(dir, &data);
        ReadBackgrounds(dir, &data);
        ReadCharacters(dir, &data);
    } catch (const JsonFault& f) {
        // error may be null when the caller only needs the answer.
        if (error) *error = f.message;
        return false;
    }
    *out = std::move(data);
    return true;
}

bool LoadGameCatalogues(std::string* error) {
    GameData& g = Game();
    if (!g.tried) {
        // A failure is remembered as well: correcting a file during the run has no effect until
        // the next start.
        g.tried = true;
        g.ok = LoadCatalogueData(DataDir(), &g.data, &g.error);
        // ok must be set before this call, because InstallCatalogueCounts returns at once while it
        // is false.
        if (g.ok) InstallCatalogueCounts();
    }
    if (!g.ok && error) *error = g.error;
    return g.ok;
}

// The pointer stays valid for the rest of the run, since the data lives in a static and is loaded
// only once.
const CatalogueData* GameCatalogues() {
    std::string error;
    if (LoadGameCatalogues(&error)) return &Game().data;
    // Keeps repeated calls from filling the log with the same fault.
    static bool told = false;
    if (!told) eng::Log::Error("catalogues: " + error);
    told = true;
    return nullptr;
}

// Does not load anything itself: before a successful load it returns and leaves the counts as they
// are.
void InstallCatalogueCounts() {
    GameData& g = Game();
    if (!g.ok) return;
    // Sizes of data loaded once and kept for the whole run: known before any
    // scene exists, so the saved choice is never checked against a default.
    const int crushers = static_cast<int>(g.data.crushers.size());
    const int backgrounds = static_cast<int>(g.data.backgrounds.size());
    // The lambdas hold their own copies of the counts, so they stay usable after this function
    // returns.
    game::GameCatalogue::SetCrusherCount([crushers] { return crushers; });
    game::GameCatalogue::SetBGCount([backgrounds] { return backgrounds; });
}

// The number is not checked against the catalogue. Boss backdrops have their own prefix because
// their numbers also start at 0: BackGround_0 and BackGround_Boss_0 are different templates.
std::string CrusherTemplateName(int no) { return "Crusher_" + std::to_string(no); }
std::string BackgroundTemplateName(int no) { return "BackGround_" + std::to_string(no); }
std::string BossBackgroundTemplateName(int no) { return "BackGround_Boss_" + std::to_string(no); }

}  // namespace content::stage
