/*
 * Turns a stage file into checked layouts and keeps one loaded copy for the builders. Parse walks
 * the document from the top through ReadStage, ReadObject and ReadDressing, handing down a Where
 * that knows the path to the current value, so a message can name the exact entry. The first
 * broken rule throws a JsonFault, which ReadStageFile turns into a false answer and a message.
 * LoadStageContentFrom stores a good result in the shared gFile, and CurrentStageFile hands that
 * out, loading it first if nobody has.
 */
#include "content/stage/StageDataFile.h"

#include "content/JsonFields.h"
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
// The one table behind ReadObject, MaterialOf and KindName. An ObjectKind without a row here could
// not be named in a file, would count as NORMAL and would be called "?".
constexpr Kind kKinds[] = {
    {"crate", ObjectKind::Crate, game::CrushObject::NORMAL},     {"carton", ObjectKind::Carton, game::CrushObject::NORMAL},
    {"keg", ObjectKind::Keg, game::CrushObject::NORMAL},         {"can", ObjectKind::Can, game::CrushObject::METAL},
    {"drum", ObjectKind::Drum, game::CrushObject::METAL},        {"safe", ObjectKind::Safe, game::CrushObject::METAL},
    {"bottle", ObjectKind::Bottle, game::CrushObject::GLASS},    {"jar", ObjectKind::Jar, game::CrushObject::GLASS},
    {"vase", ObjectKind::Vase, game::CrushObject::GLASS},        {"robot", ObjectKind::Robot, game::CrushObject::METAL},
    {"vault", ObjectKind::Vault, game::CrushObject::METAL},      {"crystal", ObjectKind::Crystal, game::CrushObject::GLASS},
};

// Passed as both the lower and the upper limit, so a stage has exactly this many objects.
constexpr size_t kStageObjects = 10;
constexpr size_t kMinGroups = 4;

using Where = JsonWhere;
using Fault = JsonFault;

// The position in this list is what gets stored as the DirtColor number, so the order must match
// that enum. BROWN gives 0, which is also the default of an object without the field.
constexpr const char* kDirtColors[] = {"BROWN", "BLACK", "WHITE", "RED", "GREEN", "BLUE", "CYAN", "MAGENTA", "YELLOW", "ORANGE"};
// Here too the position is the stored number. WHITE gives 0, which still differs from no foam
// because the field is an optional.
constexpr const char* kFoamColors[] = {"WHITE", "BLUE", "PINK", "GREEN", "YELLOW", "ORANGE"};

// Answers the index of the text in `names`: "PINK" looked up in kFoamColors gives 2. The match is
// exact, including case. No return follows the loop because Fail throws.
template <size_t N>
int OneOf(const json& o, const char* field, const char* const (&names)[N], const Where& at) {
    const std::string v = NeedText(o, field, at);
    std::string known;
    for (size_t i = 0; i < N; ++i) {
        if (v == names[i]) return static_cast<int>(i);
        known += (i ? ", " : "") + std::string(names[i]);
    }
    at.Fail(field, "unknown colour \"" + v + "\" (known: " + known + ")");
}

// Fields left out keep the defaults of ObjectDressing, so an empty "dress" still yields a
// dressing, unlike an object that has none.
ObjectDressing ReadDressing(const json& d, const Where& object) {
    const Where at = object.Member("dress");
    OnlyFields(d, {"dirt", "foam", "figures", "parade", "turntable"}, at);
    ObjectDressing dress;
    if (d.contains("dirt")) dress.dirtColor = OneOf(d, "dirt", kDirtColors, at);
    if (d.contains("foam")) dress.foamColor = OneOf(d, "foam", kFoamColors, at);
    if (d.contains("figures")) dress.figures = NeedInteger(d, "figures", at, 0, 3);
    if (d.contains("parade")) dress.parade = NeedFlag(d, "parade", at);
    if (d.contains("turntable")) dress.turntable = NeedFlag(d, "turntable", at);
    return dress;
}

// `placed` separates a stage's objects from a group's. A group object is refused if it carries a
// position, heading or dressing, and keeps x and z at 0.
ObjectLayout ReadObject(const json& o, const Where& at, bool placed) {
    if (!o.is_object()) at.Fail("must be an object, got " + ShowJson(o));
    if (placed)
        OnlyFields(o, {"kind", "steps", "color", "x", "z", "size", "heading", "dress"}, at);
    else
        OnlyFields(o, {"kind", "steps", "color", "size"}, at);
    ObjectLayout object;
    const std::string kind = NeedText(o, "kind", at);
    bool known = false;
    std::string names;
    // Runs on after a match because it also gathers the names for the message below; the names in
    // the table differ, so at most one row matches.
    for (const Kind& k : kKinds) {
        names += names.empty() ? k.name : std::string(", ") + k.name;
        if (kind == k.name) {
            object.kind = k.kind;
            known = true;
        }
    }
    if (!known) at.Fail("kind", "unknown kind \"" + kind + "\" (known: " + names + ")");
    object.steps = NeedInteger(o, "steps", at, 1, 3);
    if (o.contains("color")) object.color = NeedColour(o, "color", at);
    if (o.contains("size")) object.size = NeedNumber(o, "size", at, 0.6f, 1.6f);
    if (placed) {
        // The upper limit of -1 keeps each object's laid-out place short of the crusher at z = 0.
        object.z = NeedNumber(o, "z", at, -200.0f, -1.0f);
        if (o.contains("x")) object.x = NeedNumber(o, "x", at, -0.9f, 0.9f);
        // A heading of 0 counts as a fixed heading; only a missing field leaves the optional
        // empty.
        if (o.contains("heading")) object.heading = NeedNumber(o, "heading", at, -360.0f, 360.0f);
        if (o.contains("dress")) object.dress = ReadDressing(o["dress"], at);
    }
    return object;
}

StageLayout ReadStage(const json& s, const Where& at, size_t index) {
    OnlyFields(s, {"name", "boss", "goalZ", "objects"}, at);
    StageLayout stage;
    stage.name = NeedText(s, "name", at);
    stage.boss = NeedFlag(s, "boss", at);
    // `index` counts from 0 and positions from 1: index 4 is position 5, and 5 % 5 == 0 makes it a
    // boss stage. Inserting a stage shifts all later ones, and this check then reports flags that
    // no longer fit.
    const bool bossPosition = (index + 1) % 5 == 0;
    if (stage.boss != bossPosition)
        at.Fail("boss", bossPosition ? "position " + std::to_string(index + 1) + " is a boss level: must be true"
                                     : "only every fifth stage is a boss stage: must be false");
    stage.goalZ = NeedNumber(s, "goalZ", at, -250.0f, -1.0f);
    const json& objects = NeedArray(s, "objects", at, kStageObjects, kStageObjects);
    float lastZ = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Where o = at.Entry("objects", i, objects[i]);
        ObjectLayout object = ReadObject(objects[i], o, true);
        // Equal depths stand abreast; an object may never be ahead of the one before it.
        if (i > 0 && object.z > lastZ)
            o.Fail("z", "must not be ahead of the object before it (at most " + std::to_string(lastZ) + ")");
        // With depths -5, -5, -8 the first three objects pass; a fourth at -7 would fail, being
        // greater than -8.
        lastZ = object.z;
        stage.objects.push_back(object);
    }
    // The order check has made lastZ the deepest of all objects, so one comparison covers the
    // whole stage. With the last object at -30, a goal at -30.5 is refused and one at -32 passes.
    if (stage.goalZ >= lastZ - 1.0f)
        at.Fail("goalZ", "the goal marker must stand at least 1 unit behind the last object");
    return stage;
}

void Parse(const json& doc, const std::string& fileName, StageFile* out) {
    const Where at(fileName);
    OnlyFields(doc, {"moveSpeed", "startZ", "stages", "groups"}, at);
    // Filled locally and moved to *out only at the end, so a fault halfway leaves the caller's
    // StageFile untouched.
    StageFile file;
    file.moveSpeed = NeedNumber(doc, "moveSpeed", at, 0.1f, 20.0f);
    file.startZ = NeedNumber(doc, "startZ", at, -50.0f, -1.0f);
    const json& stages = NeedArray(doc, "stages", at, 1, kAnyCount);
    for (size_t i = 0; i < stages.size(); ++i) file.stages.push_back(ReadStage(stages[i], at.Entry("stages", i, stages[i]), i));
    const json& groups = NeedArray(doc, "groups", at, kMinGroups, kAnyCount);
    for (size_t i = 0; i < groups.size(); ++i) {
        const Where g = at.Entry("groups", i, groups[i]);
        OnlyFields(groups[i], {"name", "objects"}, g);
        GroupLayout group;
        group.name = NeedText(groups[i], "name", g);
        const json& objects = NeedArray(groups[i], "objects", g, 1, kAnyCount);
        for (size_t k = 0; k < objects.size(); ++k)
            group.objects.push_back(ReadObject(objects[k], g.Entry("objects", k, objects[k]), false));
        file.groups.push_back(std::move(group));
    }
    *out = std::move(file);
}

StageFile gFile;
// Also set after a failed first load, so true means that loading was tried, not that gFile has
// stages.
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
    json doc;
    if (!ReadJsonFile(file, &doc, error)) return false;
    try {
        // Only the file name goes into the messages, without its folder.
        Parse(doc, file.filename().string(), out);
    } catch (const Fault& f) {
        if (error) *error = f.message;
        return false;
    }
    return true;
}

bool LoadStageContentFrom(const std::filesystem::path& file, std::string* error) {
    StageFile loaded;
    if (!ReadStageFile(file, &loaded, error)) return false;
    // Reached only after every check, so a failed reload keeps the previous list. A successful one
    // replaces the contents behind the reference CurrentStageFile gave out, so pointers to single
    // stages or objects must not be held across a reload.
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
            // gFile keeps its defaults here: no stages or groups, moveSpeed 2 and startZ -5. A
            // later LoadStageContent that succeeds still replaces them.
            eng::Log::Error(error);
            gLoaded = true;  // once: the stage list stays empty and random stages are played
        }
    }
    return gFile;
}

bool FixedStagesSetting() { return eng::Settings::GetBool("fixed_stages", true); }

}  // namespace content::level
