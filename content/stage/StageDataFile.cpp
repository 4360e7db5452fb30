#include "content/stage/StageDataFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/Settings.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"

namespace content::level {

using nlohmann::json;

namespace {

struct Kind {
    const char* name;
    ObjectKind kind;
    game::CrushObject::Type type;
};
constexpr Kind kKinds[] = {
    {"crate", ObjectKind::Crate, game::CrushObject::NORMAL},     {"carton", ObjectKind::Carton, game::CrushObject::NORMAL},
    {"keg", ObjectKind::Keg, game::CrushObject::NORMAL},         {"can", ObjectKind::Can, game::CrushObject::METAL},
    {"drum", ObjectKind::Drum, game::CrushObject::METAL},        {"safe", ObjectKind::Safe, game::CrushObject::METAL},
    {"bottle", ObjectKind::Bottle, game::CrushObject::GLASS},    {"jar", ObjectKind::Jar, game::CrushObject::GLASS},
    {"vase", ObjectKind::Vase, game::CrushObject::GLASS},        {"robot", ObjectKind::Robot, game::CrushObject::METAL},
    {"vault", ObjectKind::Vault, game::CrushObject::METAL},      {"crystal", ObjectKind::Crystal, game::CrushObject::GLASS},
};

constexpr int kStageObjects = 10;
constexpr int kMinGroups = 4;

// Where a fault is: "stages.json: stages[4] \"Iron guard\": objects[2]".
class Where {
public:
    explicit Where(std::string file) : text_(std::move(file)) {}
    Where Entry(const std::string& list, size_t i, const json& entry) const {
        Where w = *this;
        w.text_ += ": " + list + "[" + std::to_string(i) + "]";
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            w.text_ += " \"" + entry["name"].get<std::string>() + "\"";
        return w;
    }
    std::string Field(const std::string& field, const std::string& what) const {
        return text_ + ": " + field + ": " + what;
    }
    std::string Self(const std::string& what) const { return text_ + ": " + what; }
    Where Sub(const std::string& field) const {
        Where w = *this;
        w.text_ += ": " + field;
        return w;
    }

private:
    std::string text_;
};

struct Fault {
    std::string message;
};

void OnlyFields(const json& o, std::initializer_list<const char*> allowed, const Where& at) {
    std::set<std::string> ok(allowed.begin(), allowed.end());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!ok.count(it.key())) throw Fault{at.Field(it.key(), "unknown field")};
}

const json& Need(const json& o, const char* field, const Where& at) {
    if (!o.contains(field)) throw Fault{at.Field(field, "missing")};
    return o[field];
}

float Number(const json& o, const char* field, const Where& at, float lo, float hi) {
    const json& v = Need(o, field, at);
    if (!v.is_number()) throw Fault{at.Field(field, "must be a number")};
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        std::ostringstream s;
        s << "must be " << lo << " to " << hi << ", got " << d;
        throw Fault{at.Field(field, s.str())};
    }
    return static_cast<float>(d);
}

std::string Text(const json& o, const char* field, const Where& at) {
    const json& v = Need(o, field, at);
    if (!v.is_string() || v.get<std::string>().empty()) throw Fault{at.Field(field, "must be a non-empty text")};
    return v.get<std::string>();
}

bool Flag(const json& o, const char* field, const Where& at) {
    const json& v = Need(o, field, at);
    if (!v.is_boolean()) throw Fault{at.Field(field, "must be true or false")};
    return v.get<bool>();
}

eng::Color Colour(const json& v, const char* field, const Where& at) {
    const std::string bad = "must be a colour \"#RRGGBB\"";
    if (!v.is_string()) throw Fault{at.Field(field, bad)};
    const std::string s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#') throw Fault{at.Field(field, bad + ", got \"" + s + "\"")};
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = s[1 + i * 2 + k];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) throw Fault{at.Field(field, bad + ", got \"" + s + "\"")};
            value = value * 16 + d;
        }
        rgb[i] = value;
    }
    return eng::Color::Bytes(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2]));
}

constexpr const char* kDirtColors[] = {"BROWN", "BLACK", "WHITE", "RED", "GREEN", "BLUE", "CYAN", "MAGENTA", "YELLOW", "ORANGE"};
constexpr const char* kFoamColors[] = {"WHITE", "BLUE", "PINK", "GREEN", "YELLOW", "ORANGE"};

template <size_t N>
int OneOf(const json& o, const char* field, const char* const (&names)[N], const Where& at) {
    const std::string v = Text(o, field, at);
    std::string known;
    for (size_t i = 0; i < N; ++i) {
        if (v == names[i]) return static_cast<int>(i);
        known += (i ? ", " : "") + std::string(names[i]);
    }
    throw Fault{at.Field(field, "unknown colour \"" + v + "\" (known: " + known + ")")};
}

ObjectDressing ReadDressing(const json& d, const Where& object) {
    const Where at = object.Sub("dress");
    if (!d.is_object()) throw Fault{at.Self("must be an object")};
    OnlyFields(d, {"dirt", "foam", "figures", "parade", "turntable"}, at);
    ObjectDressing dress;
    if (d.contains("dirt")) dress.dirtColor = OneOf(d, "dirt", kDirtColors, at);
    if (d.contains("foam")) dress.foamColor = OneOf(d, "foam", kFoamColors, at);
    if (d.contains("figures")) {
        const json& f = d["figures"];
        if (!f.is_number_integer() || f.get<int>() < 0 || f.get<int>() > 3)
            throw Fault{at.Field("figures", "must be 0 to 3, got " + f.dump())};
        dress.figures = f.get<int>();
    }
    if (d.contains("parade")) dress.parade = Flag(d, "parade", at);
    if (d.contains("turntable")) dress.turntable = Flag(d, "turntable", at);
    return dress;
}

ObjectLayout ReadObject(const json& o, const Where& at, bool placed) {
    if (!o.is_object()) throw Fault{at.Self("must be an object")};
    if (placed)
        OnlyFields(o, {"kind", "steps", "color", "x", "z", "size", "heading", "dress"}, at);
    else
        OnlyFields(o, {"kind", "steps", "color", "size"}, at);
    ObjectLayout object;
    const std::string kind = Text(o, "kind", at);
    bool known = false;
    std::string names;
    for (const Kind& k : kKinds) {
        names += names.empty() ? k.name : std::string(", ") + k.name;
        if (kind == k.name) {
            object.kind = k.kind;
            known = true;
        }
    }
    if (!known) throw Fault{at.Field("kind", "unknown kind \"" + kind + "\" (known: " + names + ")")};
    const json& steps = Need(o, "steps", at);
    if (!steps.is_number_integer() || steps.get<int>() < 1 || steps.get<int>() > 3)
        throw Fault{at.Field("steps", "must be 1 to 3, got " + steps.dump())};
    object.steps = steps.get<int>();
    if (o.contains("color")) object.color = Colour(o["color"], "color", at);
    if (o.contains("size")) object.size = Number(o, "size", at, 0.6f, 1.6f);
    if (placed) {
        object.z = Number(o, "z", at, -200.0f, -1.0f);
        if (o.contains("x")) object.x = Number(o, "x", at, -0.9f, 0.9f);
        if (o.contains("heading")) object.heading = Number(o, "heading", at, -360.0f, 360.0f);
        if (o.contains("dress")) object.dress = ReadDressing(o["dress"], at);
    }
    return object;
}

StageLayout ReadStage(const json& s, const Where& at, size_t index) {
    if (!s.is_object()) throw Fault{at.Self("must be an object")};
    OnlyFields(s, {"name", "boss", "goalZ", "objects"}, at);
    StageLayout stage;
    stage.name = Text(s, "name", at);
    stage.boss = Flag(s, "boss", at);
    const bool bossPosition = (index + 1) % 5 == 0;
    if (stage.boss != bossPosition)
        throw Fault{at.Field("boss", bossPosition ? "position " + std::to_string(index + 1) + " is a boss level: must be true"
                                                  : "only every fifth stage is a boss stage: must be false")};
    stage.goalZ = Number(s, "goalZ", at, -250.0f, -1.0f);
    const json& objects = Need(s, "objects", at);
    if (!objects.is_array() || objects.size() != kStageObjects)
        throw Fault{at.Field("objects", "must list exactly " + std::to_string(kStageObjects) + " objects")};
    float lastZ = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Where o = at.Entry("objects", i, objects[i]);
        ObjectLayout object = ReadObject(objects[i], o, true);
        // Equal depths stand abreast; an object may never be ahead of the one before it.
        if (i > 0 && object.z > lastZ) throw Fault{o.Field("z", "must not be ahead of the object before it (at most " +
                                                             std::to_string(lastZ) + ")")};
        lastZ = object.z;
        stage.objects.push_back(object);
    }
    if (stage.goalZ >= lastZ - 1.0f)
        throw Fault{at.Field("goalZ", "the goal marker must stand at least 1 unit behind the last object")};
    return stage;
}

void Parse(const json& doc, const std::string& fileName, StageFile* out) {
    const Where at(fileName);
    if (!doc.is_object()) throw Fault{at.Self("must hold a JSON object")};
    OnlyFields(doc, {"moveSpeed", "startZ", "stages", "groups"}, at);
    StageFile file;
    file.moveSpeed = Number(doc, "moveSpeed", at, 0.1f, 20.0f);
    file.startZ = Number(doc, "startZ", at, -50.0f, -1.0f);
    const json& stages = Need(doc, "stages", at);
    if (!stages.is_array() || stages.empty()) throw Fault{at.Field("stages", "must list at least one stage")};
    for (size_t i = 0; i < stages.size(); ++i) file.stages.push_back(ReadStage(stages[i], at.Entry("stages", i, stages[i]), i));
    const json& groups = Need(doc, "groups", at);
    if (!groups.is_array() || groups.size() < kMinGroups)
        throw Fault{at.Field("groups", "must list at least " + std::to_string(kMinGroups) + " graded groups")};
    for (size_t i = 0; i < groups.size(); ++i) {
        const Where g = at.Entry("groups", i, groups[i]);
        if (!groups[i].is_object()) throw Fault{g.Self("must be an object")};
        OnlyFields(groups[i], {"name", "objects"}, g);
        GroupLayout group;
        group.name = Text(groups[i], "name", g);
        const json& objects = Need(groups[i], "objects", g);
        if (!objects.is_array() || objects.empty()) throw Fault{g.Field("objects", "must list at least one object")};
        for (size_t k = 0; k < objects.size(); ++k)
            group.objects.push_back(ReadObject(objects[k], g.Entry("objects", k, objects[k]), false));
        file.groups.push_back(std::move(group));
    }
    *out = std::move(file);
}

StageFile gFile;
bool gLoaded = false;

}  // namespace

game::CrushObject::Type MaterialOf(ObjectKind kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return k.type;
    return game::CrushObject::NORMAL;
}

const char* KindName(ObjectKind kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

bool ReadStageFile(const std::filesystem::path& file, StageFile* out, std::string* error) {
    const std::string name = file.filename().string();
    std::ifstream in(file);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        if (error) *error = name + ": not valid JSON: " + e.what();
        return false;
    }
    try {
        Parse(doc, name, out);
    } catch (const Fault& f) {
        if (error) *error = f.message;
        return false;
    }
    return true;
}

bool LoadStageContentFrom(const std::filesystem::path& file, std::string* error) {
    if (eng::Settings::Has("fixed_stages")) {
        const std::string v = eng::Settings::GetString("fixed_stages");
        if (v != "true" && v != "false" && v != "1" && v != "0") {
            if (error) *error = "setting fixed_stages: must be true or false, got '" + v + "'";
            return false;
        }
    }
    StageFile loaded;
    if (!ReadStageFile(file, &loaded, error)) return false;
    gFile = std::move(loaded);
    gLoaded = true;
    return true;
}

bool LoadStageContent(std::string* error) {
    return LoadStageContentFrom(std::filesystem::path(DataDir()) / "stages.json", error);
}

const StageFile& CurrentStageFile() {
    if (!gLoaded) {
        std::string error;
        if (!LoadStageContent(&error)) {
            eng::Log::Error(error);
            gLoaded = true;  // once: the stage list stays empty and random stages are played
        }
    }
    return gFile;
}

bool FixedStagesSetting() { return eng::Settings::GetBool("fixed_stages", true); }

}  // namespace content::level
