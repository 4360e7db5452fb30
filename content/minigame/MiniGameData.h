// The mini-games as data: content/data/minigames.json, read once at start and
// checked before anything is built. A fault names the file, the entry and the
// field, e.g.
//   minigames.json: types[3] "LAWN_MOWING": objects: must list 2 counts, got 3
// and the game prints it and exits.
//
// Format (every field is required unless marked optional; unknown fields are
// refused):
//   {"types": [ {                       all thirteen types, in their saved order
//       "type": "LINT_ROLLER",          the type's saved name
//       "title": "Lint Roller",         shown over the playfield
//       "guide": "Roll the lint off!",  what to do, shown until the first touch
//       "objects": [14, 10],            copies of each of the type's object kinds
//                                       (as many counts as the type has kinds;
//                                       5 to 40 objects in all)
//       "tuning": {"maxSpeed": 14}      optional: the type's own numbers (below)
//   } ... ]}
// The kinds and the tuning names of each type are listed in MiniGameData.cpp
// (kTypes), each with its range and the value used when it is left out.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace content::minigame {

struct TypeEntry {
    std::string type;
    std::string title;
    std::string guide;
    std::vector<int> objects;
    // Every tuning name of the type, with the file's value or its default.
    std::map<std::string, float> tuning;

    float Tune(const std::string& name) const;
};

struct MiniGameFile {
    std::vector<TypeEntry> types;  // indexed by the saved type value
};

// The kinds a type spawns, in the order of its "objects" counts.
const std::vector<std::string>& KindsOf(int type);

bool ReadMiniGameFile(const std::filesystem::path& file, MiniGameFile* out, std::string* error);
// The game's file (DataDir()/minigames.json), checked and kept for the builders.
bool LoadMiniGameContent(std::string* error);
bool LoadMiniGameContentFrom(const std::filesystem::path& file, std::string* error);
// What the builders use, loading the game's own file on first use.
const MiniGameFile& CurrentMiniGameFile();

}  // namespace content::minigame
