/*
 * Turns the mini-game JSON into a checked table of type entries and keeps it for the builders. A
 * fault found while parsing is caught as JsonFault and becomes an error text and a false result.
 * The rules table gives each type its kinds, tuning ranges and defaults; it is indexed by
 * position, so its order, the file's order and the type values must agree. The kept table is
 * replaced only after a whole file has passed.
 */
#include "content/minigame/MiniGameData.h"

#include <nlohmann/json.hpp>

#include "content/JsonFields.h"
#include "content/Settings.h"
#include "engine/core/Log.h"
#include "game/minigame/MiniGameScene.h"

namespace content::minigame {

using nlohmann::json;

namespace {

// The value is the default for a name the file leaves out; lo and hi bound what the file may set.
struct Tuning {
    const char* name;
    float value, lo, hi;
};
struct TypeRules {
    std::vector<std::string> kinds;
    std::vector<Tuning> tuning;
};

// Per type, in the saved order: the kinds it spawns and its own numbers.
const std::vector<TypeRules>& AllTypeRules() {
    // The row number is the type value: row 3 serves types[3]. A row out of place would check an
    // entry against another type's kinds and ranges.
    static const std::vector<TypeRules> rules = {
        {{"fluff", "hair"}, {{"maxSpeed", 14, 2, 40}, {"rollerWidth", 2.0f, 0.8f, 4}}},
        {{"mud", "grime"}, {{"toolRadius", 0.55f, 0.2f, 1.5f}, {"wear", 1.0f, 0.1f, 2}}},
        {{"maple", "oak"}, {{"netRadius", 0.62f, 0.2f, 1.5f}, {"skimSpeed", 2.2f, 0.5f, 10}, {"drift", 0.35f, 0, 2}}},
        {{"small", "large"}, {{"speed", 4.2f, 1, 12}, {"turnRate", 240, 30, 720}, {"bladeRadius", 0.55f, 0.2f, 1.5f}}},
        {{"red", "yellow"}, {{"blowRadius", 1.7f, 0.5f, 4}, {"blowForce", 10, 1, 60}, {"pileRadius", 1.25f, 0.5f, 3}}},
        {{"can", "paper", "bottle"}, {{"binRadius", 0.85f, 0.3f, 2}, {"pickRadius", 0.75f, 0.2f, 2}}},
        {{"small", "large"}, {{"capacity", 3, 1, 6}, {"slewSpeed", 110, 20, 400}, {"reachSpeed", 5, 1, 20}}},
        {{"fingerprint", "smear"}, {{"clothRadius", 0.45f, 0.15f, 1.5f}, {"wear", 0.34f, 0.05f, 2}}},
        {{"snow"}, {{"tilesPerSecond", 7, 1, 30}}},
        {{"shirt", "sock", "towel"}, {{"friction", 5, 0.5f, 30}, {"maxThrow", 13, 2, 40}}},
        {{"mote", "bunny"}, {{"suctionRadius", 1.15f, 0.3f, 3}, {"pull", 3, 0.5f, 20}}},
        {{"ball", "block", "star", "duck"}, {{"snapRadius", 0.6f, 0.2f, 2}}},
        {{"housefly", "bluebottle"}, {{"swatRadius", 0.6f, 0.2f, 2}, {"dodgeChance", 0.6f, 0, 1}}},
    };
    return rules;
}

constexpr int kMinObjects = 5, kMaxObjects = 40;

std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

TypeEntry ReadType(const json& t, const JsonWhere& at, int index) {
    OnlyFields(t, {"type", "title", "guide", "objects", "tuning"}, at);
    TypeEntry entry;
    entry.type = NeedText(t, "type", at);
    const std::string expected = game::MiniGameScene::TypeName(index);
    // The position decides the type and the name only confirms it, so two swapped entries fail
    // here instead of getting each other's rules.
    if (entry.type != expected) at.Fail("type", "must be \"" + expected + "\" at this place, got \"" + entry.type + "\"");
    entry.title = NeedText(t, "title", at);
    entry.guide = NeedText(t, "guide", at);
    const TypeRules& rules = AllTypeRules()[index];
    const json& objects = Need(t, "objects", at);
    if (!objects.is_array() || objects.size() != rules.kinds.size())
        at.Fail("objects", "must list " + std::to_string(rules.kinds.size()) + " counts (" + Join(rules.kinds) + "), got " +
                               (objects.is_array() ? std::to_string(objects.size()) : ShowJson(objects)));
    int total = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        entry.objects.push_back(IntegerAt(objects[i], at, "objects[" + std::to_string(i) + "]", 0, kMaxObjects));
        total += entry.objects.back();
    }
    // The sum has limits of its own besides the range of each count: [14, 10] makes 24 and passes,
    // [3, 1] makes 4 and is too few, and [30, 20] fails with 50 although each count is within 40.
    if (total < kMinObjects || total > kMaxObjects)
        at.Fail("objects", "must add up to " + std::to_string(kMinObjects) + " to " + std::to_string(kMaxObjects) +
                               " objects, got " + std::to_string(total));
    // Defaults go in first and the file's numbers overwrite them, so the map ends up with every
    // name of the type. A LINT_ROLLER entry that sets only maxSpeed still gets rollerWidth 2.0.
    for (const Tuning& k : rules.tuning) entry.tuning[k.name] = k.value;
    if (t.contains("tuning")) {
        const json& tuning = NeedObject(t, "tuning", at);
        const JsonWhere tuningAt = at.Member("tuning");
        for (auto it = tuning.begin(); it != tuning.end(); ++it) {
            const Tuning* known = nullptr;
            std::vector<std::string> names;
            for (const Tuning& k : rules.tuning) {
                names.push_back(k.name);
                if (it.key() == k.name) known = &k;
            }
            // Fail must not return here, because known is dereferenced on the next line. The names
            // gathered in the loop serve only this message.
            if (!known) tuningAt.Fail(it.key(), "unknown (known: " + Join(names) + ")");
            entry.tuning[it.key()] = NumberAt(it.value(), tuningAt, it.key(), known->lo, known->hi);
        }
    }
    return entry;
}

void Parse(const json& doc, const std::string& name, MiniGameFile* out) {
    const JsonWhere at(name);
    OnlyFields(doc, {"types"}, at);
    const json& types = Need(doc, "types", at);
    if (!types.is_array() || types.size() != static_cast<size_t>(game::MiniGameScene::MAX))
        at.Fail("types", "must list all " + std::to_string(game::MiniGameScene::MAX) + " mini-games in order");
    // Filled as a local and moved out at the end, so a fault in a later entry leaves the caller's
    // table untouched.
    MiniGameFile file;
    for (size_t i = 0; i < types.size(); ++i) {
        // Each entry is named by its type: types[3] "LAWN_MOWING".
        std::string where = at.Text() + ": types[" + std::to_string(i) + "]";
        // The entry has not been checked yet, so its type is quoted only if it is an object
        // holding a text there; otherwise the index alone names it.
        if (types[i].is_object() && types[i].contains("type") && types[i]["type"].is_string())
            where += " \"" + types[i]["type"].get<std::string>() + "\"";
        file.types.push_back(ReadType(types[i], JsonWhere(where), static_cast<int>(i)));
    }
    *out = std::move(file);
}

MiniGameFile gFile;
bool gLoaded = false;

}  // namespace

// A name that is not in the map is logged and gives 0, so a misspelt name in a builder shows up as
// an error line and a zero setting.
float TypeEntry::Tune(const std::string& name) const {
    auto it = tuning.find(name);
    if (it != tuning.end()) return it->second;
    eng::Log::Error("mini-game " + type + ": no tuning named " + name);
    return 0;
}

const std::vector<std::string>& KindsOf(int type) {
    // Static because the function returns a reference; a type out of range gets this empty list.
    static const std::vector<std::string> none;
    return type >= 0 && type < static_cast<int>(AllTypeRules().size()) ? AllTypeRules()[type].kinds : none;
}

bool ReadMiniGameFile(const std::filesystem::path& file, MiniGameFile* out, std::string* error) {
    const std::string name = file.filename().string();
    json doc;
    // The one data reader: the file's size, nesting and numbers are checked
    // there, so "1e400" or a deeply nested list is refused here, not a crash.
    if (!content::ReadJsonFile(file, &doc, error)) return false;
    try {
        Parse(doc, name, out);
    } catch (const JsonFault& f) {
        // A caller may pass a null error and still learn of the fault from the false result.
        if (error) *error = f.message;
        return false;
    }
    return true;
}

// Reads into a local first, so a failed load keeps the table already in use. A successful one
// replaces the entries, and references to the old ones must not be used afterwards.
bool LoadMiniGameContentFrom(const std::filesystem::path& file, std::string* error) {
    MiniGameFile loaded;
    if (!ReadMiniGameFile(file, &loaded, error)) return false;
    gFile = std::move(loaded);
    gLoaded = true;
    return true;
}

bool LoadMiniGameContent(std::string* error) {
    return LoadMiniGameContentFrom(std::filesystem::path(DataDir()) / "minigames.json", error);
}

const MiniGameFile& CurrentMiniGameFile() {
    if (!gLoaded) {
        std::string error;
        if (!LoadMiniGameContent(&error)) eng::Log::Error(error);
        // Set even when the load failed, so the error is logged once and later calls return the
        // empty table without reading the file again.
        gLoaded = true;
    }
    return gFile;
}

}  // namespace content::minigame
