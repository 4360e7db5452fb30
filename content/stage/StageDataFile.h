// The stage list as data: content/data/stages.json, read once at start and
// checked before anything is built. A fault names the file, the entry and the
// field, e.g.
//   stages.json: stages[4] "Iron guard": objects[2]: steps: must be 1 to 3, got 4
// and the game prints it and exits; nothing half-loaded is ever used.
//
// Format (fields are required unless marked optional; colours are "#RRGGBB";
// unknown fields are refused so that a typo is not silently ignored):
//   {"moveSpeed": 2.0,                 units per second of the stage (> 0)
//    "startZ": -5.0,                   depth of a random stage's first object (< 0)
//    "stages": [ {                     the designer-made stages, in level order
//        "name": "Warm-up",
//        "boss": false,                true exactly at positions 5, 10, 15, ...
//        "goalZ": -34.0,               the goal marker, behind every object
//        "objects": [ {"kind": "crate", "steps": 1, "z": -5.0,
//                      "x": 0.2 (optional, -0.9 to 0.9), "color": "#FFB03B" (optional),
//                      "size": 1.0 (optional, 0.6 to 1.6), "heading": 30 (optional:
//                      a fixed heading in degrees instead of a random one),
//                      "dress": {...} (optional, see below)} ... ]  ten objects,
//                      front first (z falling; equal depths stand abreast)
//    } ... ],
//    "groups": [ {"name": "soft", "objects": [ {"kind": ..., "steps": ..., "color": ..., "size": ...} ]} ]
//   }                                  at least four graded groups for random stages
// Kinds: crate, carton, keg (wood and cardboard: NORMAL), can, drum, safe
// (METAL), bottle, jar, vase (GLASS), and the boss pieces robot, vault (METAL)
// and crystal (GLASS).
//
// The dressing of a placed object (every field optional; what the player sees,
// never what a level pays or how long it lasts):
//   "dress": {"dirt": "BROWN" | "BLACK" | "WHITE" | "RED" | "GREEN" | "BLUE" | "CYAN" |
//                     "MAGENTA" | "YELLOW" | "ORANGE",      the colour of its dirt
//             "foam": "WHITE" | "BLUE" | "PINK" | "GREEN" | "YELLOW" | "ORANGE",
//                                        a foam cap and foam sprays of that colour
//             "figures": 0 to 3,         figures that stand by it and dance once it is cleared
//             "parade": true,            a duck parade that sets off once it is cleared
//             "turntable": true}         it stands on a turntable that turns in boss levels
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/stage/CrushObject.h"

namespace content::level {

enum class ObjectKind { Crate, Carton, Keg, Can, Drum, Safe, Bottle, Jar, Vase, Robot, Vault, Crystal };

struct ObjectDressing {
    int dirtColor = 0;              // a DirtObject::DirtColor
    std::optional<int> foamColor;   // a DirtObject::FoamColor: the object is foamy
    int figures = 0;
    bool parade = false;
    bool turntable = false;
};

struct ObjectLayout {
    ObjectKind kind = ObjectKind::Crate;
    int steps = 1;
    std::optional<eng::Color> color;
    float x = 0;
    float z = 0;
    float size = 1;
    std::optional<float> heading;
    std::optional<ObjectDressing> dress;
};

struct StageLayout {
    std::string name;
    bool boss = false;
    float goalZ = 0;
    std::vector<ObjectLayout> objects;
};

struct GroupLayout {
    std::string name;
    std::vector<ObjectLayout> objects;
};

struct StageFile {
    float moveSpeed = 2.0f;
    float startZ = -5.0f;
    std::vector<StageLayout> stages;
    std::vector<GroupLayout> groups;
};

// The material every kind is made of.
game::CrushObject::Type MaterialOf(ObjectKind kind);
const char* KindName(ObjectKind kind);

// Reads and checks a stage file; on a fault answers false with the message in *error.
bool ReadStageFile(const std::filesystem::path& file, StageFile* out, std::string* error);

// The game's stage file (DataDir()/stages.json) and the "fixed_stages" setting,
// checked; kept for the builders. Safe to call again (it reloads).
bool LoadStageContent(std::string* error);
// Another file instead (tests, tools); the same checks.
bool LoadStageContentFrom(const std::filesystem::path& file, std::string* error);
// What the builders use: the loaded file, loading the game's own on first use
// (a fault is logged and an empty list is used).
const StageFile& CurrentStageFile();
// The "fixed_stages" setting: designer-made stages (true, the default) or random ones.
bool FixedStagesSetting();

}  // namespace content::level
