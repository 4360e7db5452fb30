// The item catalogues as data: content/data/crushers.json, backgrounds.json and
// characters.json, read once at start and checked before anything is built.
// A fault is reported with the file, the entry and the field, e.g.
//   crushers.json: crushers[13] "Pink stamp": category: crusher 13 is a daily-bonus
//   crusher and must be DAILY_BONUS, not NORMAL
// The game prints it and exits; nothing half-loaded is ever used.
//
// File formats (every field is required unless marked optional; colours are
// "#RRGGBB"; vectors are [x, y, z]; unknown fields are refused so a typo is not
// silently ignored):
//
// crushers.json
//   {"crushers": [ {
//      "name": "Steel press",                 shown nowhere, names the template's root
//      "kind": "press" | "mallet" | "weight" | "anvil" | "roller" | "stamp" | "mace" |
//              "boot" | "glove" | "block",    the striking part's shape
//      "variant": 0 | 1,                      a second build of the same shape
//      "category": "NORMAL" | "DAILY_BONUS" | "CLEAR_PERCENT_BONUS" | "REWARDED_VIDEO" | "BOSS",
//      "price": 1200,                         coins, >= 0
//      "body": "#9AA5B8", "accent": "#FF4F5E",
//      "decor": "none" | "sparkle" | "gem" | "crown",
//      "restPose":  {"pos": [...], "euler": [...]},   the striking part at rest
//      "crushPose": {"pos": [...], "euler": [...]},   ... at the bottom of a stroke
//      "shopSample": {"pos": [...], "euler": [...], "scale": [...]},
//      "shopButton": {"pos": [...], "euler": [...], "scale": [...]},
//      "effect": {"colors": ["#..", "#.."], "count": 30, "speed": [lo, hi],
//                 "size": [lo, hi], "lifetime": [lo, hi], "gravity": 1.4,
//                 "shape": "hemisphere" | "sphere" | "circle" | "cone",
//                 "sparks": "#.."  (optional: a second, glowing burst)}
//   } ... ],
//    "order": [{"orderNo": -1, "insertNo": [0, 1]}, ...]}   shop ordering exceptions
//   At least 38 crushers: 0 is free and NORMAL, 1 to 12 are sold (NORMAL or
//   REWARDED_VIDEO), 13 to 16 are DAILY_BONUS, 17 (the first treasure crusher) is
//   CLEAR_PERCENT_BONUS or BOSS, 18 to 37 are BOSS.
//
// backgrounds.json
//   {"backgrounds": [ {"name": "Blue sky", "look": "sky" | "sunset" | "meadow" | "night" |
//        "candy" | "dots" | "checker" | "ocean" | "desert" | "snow" | "volcano",
//        "price": 0, "isRewardedVideo": false, "isDailyBonus": false,
//        "previewSprite": "bg_preview_0", "iconSprite": "bg_icon_0",
//        "sky": "#..", "ground": "#..", "accent": "#..", "prop": "#.."} ... ],
//    "boss": [ {"name": ..., "look": ..., "sky": ..., "ground": ..., "accent": ..., "prop": ...} ],
//    "order": [{"orderNo": 2, "insertNo": [9]}, ...]}
//   At least 10 backgrounds: 0 is free and not a daily bonus, 5 to 9 are daily
//   bonus backgrounds; at least one boss backdrop. Pictures must exist in the
//   interface atlases.
//
// characters.json
//   {"customFont": "ABC..."}   every character the label font draws, UTF-8
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/CrusherListManager.h"

namespace content::stage {

enum class CrusherKind { Press, Mallet, Weight, Anvil, Roller, Stamp, Mace, Boot, Glove, Block };
enum class CrusherDecor { None, Sparkle, Gem, Crown };
enum class BackdropLook { Sky, Sunset, Meadow, Night, Candy, Dots, Checker, Ocean, Desert, Snow, Volcano };

struct Pose {
    eng::Vector3 pos{0, 0, 0};
    eng::Vector3 euler{0, 0, 0};
    eng::Vector3 scale{1, 1, 1};
};

struct CrushEffectLook {
    eng::Color color1 = eng::Color::White();
    eng::Color color2 = eng::Color::White();
    int count = 30;
    eng::FloatRange speed{3, 6};
    eng::FloatRange size{0.1f, 0.3f};
    eng::FloatRange lifetime{0.5f, 1.0f};
    float gravity = 1.0f;
    eng::ParticleShape shape = eng::ParticleShape::Hemisphere;
    std::optional<eng::Color> sparks;
};

struct CrusherEntry {
    std::string name;
    CrusherKind kind = CrusherKind::Press;
    int variant = 0;
    game::CrusherListManager::Category category = game::CrusherListManager::Category::NORMAL;
    int price = 0;
    eng::Color body = eng::Color::White();
    eng::Color accent = eng::Color::White();
    CrusherDecor decor = CrusherDecor::None;
    Pose restPose, crushPose, shopSample, shopButton;
    CrushEffectLook effect;
};

struct BackdropLayout {
    std::string name;
    BackdropLook look = BackdropLook::Sky;
    eng::Color sky = eng::Color::White();
    eng::Color ground = eng::Color::White();
    eng::Color accent = eng::Color::White();
    eng::Color prop = eng::Color::White();
};

struct BackgroundEntry {
    BackdropLayout backdrop;
    int price = 0;
    bool isRewardedVideo = false;
    bool isDailyBonus = false;
    std::string previewSprite;
    std::string iconSprite;
};

struct CatalogueData {
    std::vector<CrusherEntry> crushers;
    std::vector<game::CrusherListManager::OrderInsertData> crusherOrder;
    std::vector<BackgroundEntry> backgrounds;
    std::vector<BackdropLayout> bossBackdrops;
    std::vector<game::CrusherListManager::OrderInsertData> backgroundOrder;
    std::string customFont;
};

inline constexpr int kMinCrushers = 38;
inline constexpr int kMinBackgrounds = 10;

// Reads and checks the three files in `dir`. On a fault answers false and
// leaves the reason in *error (file, entry, field).
bool LoadCatalogueData(const std::filesystem::path& dir, CatalogueData* out, std::string* error);

// The catalogues the game runs with, read from content::DataDir() once. The
// game calls this at start and stops on false; later calls answer the first
// result again.
bool LoadGameCatalogues(std::string* error);
// The loaded catalogues, reading them on first use; null when they are faulty
// (the reason logged).
const CatalogueData* GameCatalogues();
// Hands the loaded catalogue sizes to the save data (GameCatalogue), which
// checks the selected crusher against them. Done on loading and again each
// time the catalogues are placed in a scene.
void InstallCatalogueCounts();

// Template names, by catalogue number.
std::string CrusherTemplateName(int no);
std::string BackgroundTemplateName(int no);
std::string BossBackgroundTemplateName(int no);

}  // namespace content::stage
