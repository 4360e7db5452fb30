// The car-wash shop as data: content/data/carwash.json, read once at start and
// checked before anything is built. A fault names the file, the section and the
// field and stops the game (exit 2); nothing half-read is ever used.
//
// Places are [x, z] on the shop's floor plan, in world units: x runs to the
// right of the screen and z up it (the plan is turned by `heading` about the
// vertical axis so that it lies square to the shop camera). Format, every field
// required:
//   {"heading": -45,                         degrees; the camera looks along the plan's +z
//    "camera": {"pitch": 50,                 degrees below the horizon
//               "distance": 40,              from the point it looks at
//               "size": 11,                  half the view's height, world units
//               "follow": 0.5,               share of the way closed each physics step
//               "focus": [1.5, 2]},          where it looks, relative to the character
//    "floor": {"min": [x, z], "max": [x, z]},  the lot; walls stand around it
//    "character": {"start": [x, z], "speed": 5},  units per second
//    "cars": {"length": 3, "width": 1.6, "gap": 0.6,   a car's body; the gap it keeps
//             "colors": ["#RRGGBB", ...]},            one picked per car
//    "route": {"create": [x, z],             cars appear here and drive along +x ...
//              "branch": x,                  ... past the branch point ...
//              "lanes": [x0, x1, x2],        ... turn into their lane and drive up +z
//              "laneEnd": z,                 where the lanes' entry turns end
//              "washers": [{"from": z, "to": z} x 3],   foam, polish, water, in order
//              "cash": z,                    a car stops here to be paid for
//              "exit": z},                   and is gone here once it has driven off
//    "buttons": [[x, z] x 3],                the washers' buttons, beside lane 0
//    "register": {"at": [x, z], "zone": [x, z],  the counter and where the player stands
//                 "queue": [[x, z], ...],    customers' places in line, front first
//                 "leave": [[x, z] x 3]},    where a paid customer gets into the car, by lane
//    "customers": {"door": [x, z],           where they come in
//                  "spots": [[x, z], ...],   where they wait (for their car, or to shop);
//                                            every customer a day brings and the goods
//                                            customers must find one beside the goods line
//                  "seats": [{"spot": i, "face": degrees}, ...],
//                  "waiting": [min, max], "sitWaiting": [min, max],  seconds a stay lasts
//                  "leaveTime": 0.5},        seconds of the walk to the car
//    "goods": {"colors": ["#RRGGBB" x 4],    goods 0 to 3
//              "capacity": 4,                items a shelf holds (a customer carries them all)
//              "shelves": [{"at": [x, z], "zone": [x, z], "customer": [x, z]} x 4],
//                                            the rack, where the player fills it (and
//                                            buys it while it is not open yet), where
//                                            a customer takes from it
//              "stocks": [{"at": [x, z], "zone": [x, z]} x 4],
//              "register": {"at": [x, z], "zone": [x, z], "queue": [[x, z], ...]},
//              "trash": {"at": [x, z], "zone": [x, z]},
//              "takePercent": 50},           chance a goods customer shops when its stay ends
//    "upgrade": [x, z],                      the spot that opens the upgrade dialog
//    "prices": {"wash": 100, "quality": [5 multipliers], "carsPerCycle": [8 counts],
//               "goods": [4], "shelves": [4],
//               "washSpeed": [[meta, coins] x 8], "numberOfCars": [[...] x 8],
//               "washQuality": [[...] x 5], "employment": [[...] x 4]}}
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/save/MetaGameParameters.h"

namespace content::carwash {

struct WasherSpan {
    float from = 0;  // z where a car's front enters the washer
    float to = 0;    // z where its rear has left it
};

struct SeatLayout {
    int spot = 0;
    float face = 0;  // degrees about the vertical axis, 0 facing +z
};

struct ShelfLayout {
    eng::Vector2 at{0, 0}, zone{0, 0}, customer{0, 0};
};

struct StockLayout {
    eng::Vector2 at{0, 0}, zone{0, 0};
};

struct GoodsLayout {
    std::array<eng::Color, 4> colors{};
    int capacity = 4;
    std::array<ShelfLayout, 4> shelves{};
    std::array<StockLayout, 4> stocks{};
    eng::Vector2 registerAt{0, 0}, registerZone{0, 0};
    std::vector<eng::Vector2> queue;
    eng::Vector2 trash{0, 0}, trashZone{0, 0};
    int takePercent = 50;
};

struct ShopLayout {
    float heading = -45;
    float cameraPitch = 50, cameraDistance = 40, cameraSize = 11, cameraFollow = 0.5f;
    eng::Vector2 cameraFocus{0, 0};
    eng::Vector2 floorMin{-10, -20}, floorMax{10, 20};
    eng::Vector2 characterStart{0, 0};
    float moveSpeed = 5;

    float carLength = 3, carWidth = 1.6f, carGap = 0.6f;
    std::vector<eng::Color> carColors;
    eng::Vector2 create{0, 0};
    float branchX = 0;
    std::array<float, 3> lanes{};
    float laneEnd = 0;
    std::array<WasherSpan, 3> washers{};
    float cash = 0, exit = 0;

    std::array<eng::Vector2, 3> buttons{};
    eng::Vector2 registerAt{0, 0}, registerZone{0, 0};
    std::vector<eng::Vector2> queue;
    std::array<eng::Vector2, 3> leave{};

    eng::Vector2 door{0, 0};
    std::vector<eng::Vector2> spots;
    std::vector<SeatLayout> seats;
    eng::Vector2 waiting{0, 10}, sitWaiting{0, 10};
    float leaveTime = 0.5f;

    GoodsLayout goods;
    eng::Vector2 upgrade{0, 0};

    game::MetaPrices prices;
};

// Reads and checks a shop file; on a fault answers false with the message in *error.
bool ReadShopFile(const std::filesystem::path& file, ShopLayout* out, std::string* error);
// The game's own file (DataDir()/carwash.json), checked and kept for the
// builders; its prices take effect at once. Safe to call again (it reloads).
bool LoadShopContent(std::string* error);
bool LoadShopContentFrom(const std::filesystem::path& file, std::string* error);
// What the builders use: the loaded file, loading the game's own on first use.
const ShopLayout& CurrentShopLayout();

}  // namespace content::carwash
