/*
 * Turns the car-wash JSON file into a ShopLayout, checking ranges, list lengths and geometry on
 * the way, and keeps the result for the builders. ReadShopFile parses one file and reports a fault
 * as text, LoadShopContentFrom stores a good result in gLayout and applies its prices, and
 * CurrentShopLayout hands it out, loading it on first use. Parse runs the section readers in a set
 * order because later checks use earlier values: the floor before the places on it, the cars
 * before the route, the customers and goods before the final count of spots. A failed check leaves
 * as a JsonFault, so a half-filled layout is dropped.
 */
#include "content/carwash/ShopDataFile.h"

#include <algorithm>
#include <set>

#include "content/JsonFields.h"
#include "content/Settings.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "game/carwash/MetaCustomer.h"

namespace content::carwash {

using nlohmann::json;

namespace {

constexpr float kPlace = 200;  // no place of the plan lies further out
constexpr int kMaxPrice = 9999999;

float Num(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    return NeedNumber(o, field, at, lo, hi);
}

// Reads a [min, max] pair into x and y. Equal values pass, so [5, 5] is a valid range of one
// value, while [6, 5] is a fault.
eng::Vector2 Range2(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    const eng::Vector2 r = NeedPoint(o, field, at, lo, hi);
    if (r.x > r.y) at.Fail(field, "the first value must not be above the second");
    return r;
}

// The edges belong to the floor, so a point at floorMax itself passes. The floor section must have
// been read by now; until then the bounds are the struct's defaults.
bool Inside(const ShopLayout& s, eng::Vector2 p) {
    return p.x >= s.floorMin.x && p.x <= s.floorMax.x && p.y >= s.floorMin.y && p.y <= s.floorMax.y;
}

void NeedInside(const ShopLayout& s, eng::Vector2 p, const JsonWhere& at, const std::string& field) {
    if (!Inside(s, p)) at.Fail(field, "must lie on the floor");
}

// N is both the least and the greatest length asked for, so a list that is too short or too long
// is a fault and the loop can index it freely. A bad element is named by its place, such as
// "goods[2]".
template <size_t N>
std::array<int, N> Ints(const json& o, const char* field, const JsonWhere& at, int lo, int hi) {
    const json& list = NeedArray(o, field, at, N, N);
    std::array<int, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = IntegerAt(list[i], at, std::string(field) + "[" + std::to_string(i) + "]", lo, hi);
    return out;
}

template <size_t N>
std::array<game::MetaPriceRow, N> PriceTable(const json& o, const char* field, const JsonWhere& at) {
    const json& list = NeedArray(o, field, at, N, N);
    std::array<game::MetaPriceRow, N> out{};
    for (size_t i = 0; i < N; ++i) {
        const std::string row = std::string(field) + "[" + std::to_string(i) + "]";
        // The shape is checked before the row is indexed below, so a bare number or a row of three
        // is reported as a fault of that row.
        if (!list[i].is_array() || list[i].size() != 2) at.Fail(row, "must be [meta points, coins]");
        out[i] = {IntegerAt(list[i][0], at, row + " meta points", 0, kMaxPrice),
                  IntegerAt(list[i][1], at, row + " coins", 0, kMaxPrice)};
    }
    return out;
}

void ReadCamera(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("camera");
    const json& c = NeedObject(doc, "camera", at);
    OnlyFields(c, {"pitch", "distance", "size", "follow", "focus"}, w);
    s.cameraPitch = Num(c, "pitch", w, 20, 85);
    s.cameraDistance = Num(c, "distance", w, 5, 500);
    s.cameraSize = Num(c, "size", w, 3, 40);
    // The lower bound stays above 0 because this is the share of the way closed each step: at 0
    // the camera would never follow.
    s.cameraFollow = Num(c, "follow", w, 0.01f, 1);
    s.cameraFocus = NeedPoint(c, "focus", w, -20, 20);
}

// Must run before ReadRoute, which measures its distances in carLength and carWidth.
void ReadCars(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("cars");
    const json& c = NeedObject(doc, "cars", at);
    OnlyFields(c, {"length", "width", "gap", "colors"}, w);
    s.carLength = Num(c, "length", w, 1, 8);
    s.carWidth = Num(c, "width", w, 0.5f, 4);
    s.carGap = Num(c, "gap", w, 0, 4);
    const json& colors = NeedArray(c, "colors", w, 1, 32);
    // Colours are appended, so this relies on a fresh layout; a second run on the same one would
    // add to the list. At least one is required, since each car picks from it.
    for (size_t i = 0; i < colors.size(); ++i) s.carColors.push_back(ColourAt(colors[i], w, "colors[" + std::to_string(i) + "]"));
}

// Checks the route in driving order, each point against the one before, so that cars of the
// configured size fit between them. It works on numbers only: x for the entry row and the lanes, z
// (the y of a Vector2) from laneEnd onwards.
void ReadRoute(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("route");
    const json& r = NeedObject(doc, "route", at);
    OnlyFields(r, {"create", "branch", "lanes", "laneEnd", "washers", "cash", "exit"}, w);
    s.create = NeedPoint(r, "create", w, -kPlace, kPlace);
    s.branchX = Num(r, "branch", w, -kPlace, kPlace);
    const json& lanes = NeedArray(r, "lanes", w, 3, 3);
    for (size_t i = 0; i < 3; ++i) s.lanes[i] = NumberAt(lanes[i], w, "lanes[" + std::to_string(i) + "]", -kPlace, kPlace);
    // Only neighbours are compared, which also proves the order. With a width of 1.6 the lanes
    // need 2.1 between them, so 0, 2.1 and 4.2 are about the tightest set.
    for (size_t i = 1; i < 3; ++i)
        if (s.lanes[i] - s.lanes[i - 1] < s.carWidth + 0.5f)
            w.Fail("lanes[" + std::to_string(i) + "]", "lanes must run left to right, at least a car's width and 0.5 apart");
    // A car turns into its lane about one and a half lengths after the turn starts.
    if (s.branchX > s.lanes[0] - 1.5f * s.carLength) w.Fail("branch", "must lie before the first lane's turn");
    // With cars 3 long and the first lane at x 4.5, the branch may lie at 0 at most and the cars
    // must then appear at -3 or less.
    if (s.create.x > s.branchX - s.carLength) w.Fail("create", "must lie a car's length before the branch");
    s.laneEnd = Num(r, "laneEnd", w, -kPlace, kPlace);
    if (s.laneEnd < s.create.y + s.carLength) w.Fail("laneEnd", "must lie at least a car's length past the entry row");
    const json& washers = NeedArray(r, "washers", w, 3, 3);
    // The lowest z at which the next stop may begin, before the 0.6 of slack that all but the
    // first washer add. With laneEnd 0 and cars 3 long it starts at 3; washers as tight as allowed
    // then span 3 to 6, 9.6 to 12.6 and 16.2 to 19.2, which puts cash at 22.8 and exit at 25.8.
    float last = s.laneEnd + s.carLength;
    for (size_t i = 0; i < 3; ++i) {
        const JsonWhere e = w.Entry("washers", i);
        OnlyFields(washers[i], {"from", "to"}, e);
        WasherSpan span{Num(washers[i], "from", e, -kPlace, kPlace), Num(washers[i], "to", e, -kPlace, kPlace)};
        if (span.to < span.from + s.carLength) e.Fail("to", "a washer must hold a whole car");
        // A car that has left the washer before must fit in front of this one,
        // with room for the few hundredths it rolls on after it has stopped.
        if (span.from < last + (i == 0 ? 0.0f : 0.6f))
            e.Fail("from", i == 0 ? "must lie a car's length past laneEnd" : "must leave a car's length (and 0.6) after the washer before");
        s.washers[i] = span;
        // Moves the bound on by a car's length from this washer's far end; after the loop it holds
        // the bound for the cash point.
        last = span.to + s.carLength;
    }
    s.cash = Num(r, "cash", w, -kPlace, kPlace);
    if (s.cash < last + 0.6f) w.Fail("cash", "must leave a car's length (and 0.6) after the last washer");
    s.exit = Num(r, "exit", w, -kPlace, kPlace);
    if (s.exit < s.cash + s.carLength) w.Fail("exit", "must lie a car's length past the cash point");
}

// The queue is stored front first, in file order, and needs at least one place. The counter, its
// zone and the queue must lie on the floor; the leave points, one for each lane, are held only to
// the plan's outer range.
void ReadRegister(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("register");
    const json& r = NeedObject(doc, "register", at);
    OnlyFields(r, {"at", "zone", "queue", "leave"}, w);
    s.registerAt = NeedPoint(r, "at", w, -kPlace, kPlace);
    s.registerZone = NeedPoint(r, "zone", w, -kPlace, kPlace);
    NeedInside(s, s.registerAt, w, "at");
    NeedInside(s, s.registerZone, w, "zone");
    const json& queue = NeedArray(r, "queue", w, 1, 8);
    for (size_t i = 0; i < queue.size(); ++i) {
        const std::string name = "queue[" + std::to_string(i) + "]";
        s.queue.push_back(PointAt(queue[i], w, name, -kPlace, kPlace));
        NeedInside(s, s.queue.back(), w, name);
    }
    const json& leave = NeedArray(r, "leave", w, 3, 3);
    for (size_t i = 0; i < 3; ++i) s.leave[i] = PointAt(leave[i], w, "leave[" + std::to_string(i) + "]", -kPlace, kPlace);
}

// Reads a point that must also lie on the floor, for use inside initialisers. Needs floorMin and
// floorMax to be set already.
eng::Vector2 Place(const json& o, const char* field, const JsonWhere& at, const ShopLayout& s) {
    const eng::Vector2 p = NeedPoint(o, field, at, -kPlace, kPlace);
    NeedInside(s, p, at, field);
    return p;
}

// The index ties the lists together: colour, shelf and stock number i all belong to goods i, so
// reordering one list alone would mix up the goods.
void ReadGoods(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("goods");
    const json& g = NeedObject(doc, "goods", at);
    OnlyFields(g, {"colors", "capacity", "shelves", "stocks", "register", "trash", "takePercent"}, w);
    GoodsLayout& out = s.goods;
    const json& colors = NeedArray(g, "colors", w, 4, 4);
    for (size_t i = 0; i < 4; ++i) out.colors[i] = ColourAt(colors[i], w, "colors[" + std::to_string(i) + "]");
    // A customer takes up to a shelf's whole stock and carries it in its arms.
    out.capacity = NeedInteger(g, "capacity", w, 1, game::MetaCustomer::MAX_CARRY_GOODS_NUM);
    const json& shelves = NeedArray(g, "shelves", w, 4, 4);
    for (size_t i = 0; i < 4; ++i) {
        const JsonWhere e = w.Entry("shelves", i);
        OnlyFields(shelves[i], {"at", "zone", "customer"}, e);
        // Braced initialisers run from left to right, so the values land in the struct's order of
        // at, zone, customer, and the first bad field is the one reported.
        out.shelves[i] = {Place(shelves[i], "at", e, s), Place(shelves[i], "zone", e, s), Place(shelves[i], "customer", e, s)};
    }
    const json& stocks = NeedArray(g, "stocks", w, 4, 4);
    for (size_t i = 0; i < 4; ++i) {
        const JsonWhere e = w.Entry("stocks", i);
        OnlyFields(stocks[i], {"at", "zone"}, e);
        out.stocks[i] = {Place(stocks[i], "at", e, s), Place(stocks[i], "zone", e, s)};
    }
    // This register is the one nested in the goods section, with its own queue, apart from the
    // register read by ReadRegister.
    const JsonWhere r = w.Member("register");
    const json& reg = NeedObject(g, "register", w);
    OnlyFields(reg, {"at", "zone", "queue"}, r);
    out.registerAt = Place(reg, "at", r, s);
    out.registerZone = Place(reg, "zone", r, s);
    const json& queue = NeedArray(reg, "queue", r, 1, 8);
    for (size_t i = 0; i < queue.size(); ++i) {
        const std::string name = "queue[" + std::to_string(i) + "]";
        out.queue.push_back(PointAt(queue[i], r, name, -kPlace, kPlace));
        NeedInside(s, out.queue.back(), r, name);
    }
    const JsonWhere tr = w.Member("trash");
    const json& trash = NeedObject(g, "trash", w);
    OnlyFields(trash, {"at", "zone"}, tr);
    out.trash = Place(trash, "at", tr, s);
    out.trashZone = Place(trash, "zone", tr, s);
    out.takePercent = NeedInteger(g, "takePercent", w, 0, 100);
}

// Checks the number of spots against the customers alone. The stricter check, which adds the goods
// queue, has to wait in Parse until ReadGoods has run.
void ReadCustomers(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("customers");
    const json& c = NeedObject(doc, "customers", at);
    OnlyFields(c, {"door", "spots", "seats", "waiting", "sitWaiting", "leaveTime"}, w);
    s.door = NeedPoint(c, "door", w, -kPlace, kPlace);
    // Every customer a day brings, and the goods customers that stroll about,
    // must find a spot: a customer refused one would leave a car unpaid for.
    constexpr size_t kMinSpots = game::MetaGameParameters::MAX_CUSTOMERS_NUM +
                                 game::MetaGameParameters::BUYING_GOODS_CUSTOMERS_NUM + 1;
    const json& spots = NeedArray(c, "spots", w, kMinSpots, 64);
    for (size_t i = 0; i < spots.size(); ++i) {
        const std::string name = "spots[" + std::to_string(i) + "]";
        s.spots.push_back(PointAt(spots[i], w, name, -kPlace, kPlace));
        NeedInside(s, s.spots.back(), w, name);
    }
    // A seat is a spot with a facing, named by its index, so there can be no more seats than
    // spots. An empty list is allowed.
    const json& seats = NeedArray(c, "seats", w, 0, spots.size());
    std::set<int> taken;
    for (size_t i = 0; i < seats.size(); ++i) {
        const JsonWhere e = w.Entry("seats", i);
        OnlyFields(seats[i], {"spot", "face"}, e);
        SeatLayout seat{NeedInteger(seats[i], "spot", e, 0, static_cast<int>(spots.size()) - 1),
                        Num(seats[i], "face", e, -360, 360)};
        // insert answers false when the spot is in the set already, so of two seats on spot 2 the
        // second one is reported.
        if (!taken.insert(seat.spot).second) e.Fail("spot", "is a seat already");
        s.seats.push_back(seat);
    }
    s.waiting = Range2(c, "waiting", w, 0, 120);
    s.sitWaiting = Range2(c, "sitWaiting", w, 0, 120);
    s.leaveTime = Num(c, "leaveTime", w, 0.05f, 10);
}

// The template arguments fix the table lengths, and they must match the arrays in game::MetaPrices
// or the assignments do not compile. The wash price, the multipliers and the cars per cycle have
// lower bounds above 0; the other prices may be 0.
void ReadPrices(const json& doc, const JsonWhere& at, ShopLayout& s) {
    const JsonWhere w = at.Member("prices");
    const json& p = NeedObject(doc, "prices", at);
    OnlyFields(p, {"wash", "quality", "carsPerCycle", "goods", "shelves", "washSpeed", "numberOfCars", "washQuality",
                   "employment"},
               w);
    game::MetaPrices& out = s.prices;
    out.washCompletePrice = NeedInteger(p, "wash", w, 1, kMaxPrice);
    const json& quality = NeedArray(p, "quality", w, 5, 5);
    for (size_t i = 0; i < 5; ++i) out.washCarQuality[i] = NumberAt(quality[i], w, "quality[" + std::to_string(i) + "]", 0.1f, 100);
    out.washCarNum = Ints<8>(p, "carsPerCycle", w, 1, 99);
    out.goodsPrice = Ints<4>(p, "goods", w, 0, kMaxPrice);
    out.goodsShelfPrice = Ints<4>(p, "shelves", w, 0, kMaxPrice);
    out.washSpeedPrice = PriceTable<8>(p, "washSpeed", w);
    out.numberOfCarsPrice = PriceTable<8>(p, "numberOfCars", w);
    out.washCarQualityPrice = PriceTable<5>(p, "washQuality", w);
    out.employmentPrice = PriceTable<4>(p, "employment", w);
}

void Parse(const json& doc, const std::string& fileName, ShopLayout* out) {
    const JsonWhere at(fileName);
    OnlyFields(doc,
               {"heading", "camera", "floor", "character", "cars", "route", "buttons", "register", "customers", "goods",
                "upgrade", "prices"},
               at);
    // Filled locally and moved to *out only at the end, so a fault in any section leaves the
    // caller's layout as it was.
    ShopLayout s;
    s.heading = Num(doc, "heading", at, -360, 360);
    ReadCamera(doc, at, s);

    const JsonWhere floorAt = at.Member("floor");
    const json& floor = NeedObject(doc, "floor", at);
    OnlyFields(floor, {"min", "max"}, floorAt);
    s.floorMin = NeedPoint(floor, "min", floorAt, -kPlace, kPlace);
    s.floorMax = NeedPoint(floor, "max", floorAt, -kPlace, kPlace);
    // Keeps the floor at least 4 units wide and deep, which also rules out swapped corners. A min
    // of [-10, -20] needs a max of at least [-6, -16].
    if (s.floorMax.x < s.floorMin.x + 4 || s.floorMax.y < s.floorMin.y + 4) floorAt.Fail("max", "must lie beyond min by 4 on both axes");

    const JsonWhere charaAt = at.Member("character");
    const json& chara = NeedObject(doc, "character", at);
    OnlyFields(chara, {"start", "speed"}, charaAt);
    s.characterStart = NeedPoint(chara, "start", charaAt, -kPlace, kPlace);
    NeedInside(s, s.characterStart, charaAt, "start");
    s.moveSpeed = Num(chara, "speed", charaAt, 0.5f, 30);

    ReadCars(doc, at, s);
    ReadRoute(doc, at, s);
    const json& buttons = NeedArray(doc, "buttons", at, 3, 3);
    for (size_t i = 0; i < 3; ++i) {
        const std::string name = "buttons[" + std::to_string(i) + "]";
        s.buttons[i] = PointAt(buttons[i], at, name, -kPlace, kPlace);
        NeedInside(s, s.buttons[i], at, name);
    }
    ReadRegister(doc, at, s);
    ReadCustomers(doc, at, s);
    ReadGoods(doc, at, s);
    // Every customer a day brings, and the goods customers that stroll about,
    // must find a spot beside the goods register's line: a customer refused
    // one would leave a car unpaid for.
    constexpr size_t kCustomers = game::MetaGameParameters::MAX_CUSTOMERS_NUM + game::MetaGameParameters::BUYING_GOODS_CUSTOMERS_NUM + 1;
    // Places in the goods line come on top of the customers: a line of 3 places raises the minimum
    // to kCustomers + 3 spots.
    if (s.spots.size() < s.goods.queue.size() + kCustomers)
        at.Member("customers").Fail("spots", "must number at least " + std::to_string(kCustomers) +
                                                 " more than the goods register's line has places");
    s.upgrade = Place(doc, "upgrade", at, s);
    ReadPrices(doc, at, s);
    *out = std::move(s);
}

ShopLayout gLayout;
bool gLoaded = false;

}  // namespace

// The fault text carries the file's bare name, without its folder. error may be null for faults
// found by Parse, and *out changes only on success.
bool ReadShopFile(const std::filesystem::path& file, ShopLayout* out, std::string* error) {
    json doc;
    if (!ReadJsonFile(file, &doc, error)) return false;
    try {
        Parse(doc, file.filename().string(), out);
    } catch (const JsonFault& f) {
        if (error) *error = f.message;
        return false;
    }
    return true;
}

// The start_screen setting is checked first, so a bad value fails the load before the file is
// opened. On any failure the earlier layout and prices stay in force.
bool LoadShopContentFrom(const std::filesystem::path& file, std::string* error) {
    const std::string start = eng::Settings::GetString("start_screen", "title");
    if (start != "title" && start != "carwash") {
        if (error) *error = "setting start_screen: must be title or carwash, got '" + start + "'";
        return false;
    }
    ShopLayout loaded;
    if (!ReadShopFile(file, &loaded, error)) return false;
    // Assigns in place, so a reference from CurrentShopLayout sees the new values after a reload,
    // but pointers or iterators into its vectors do not survive.
    gLayout = std::move(loaded);
    gLoaded = true;
    // Reads the prices from gLayout because loaded has been moved from.
    game::MetaGameParameters::Apply(gLayout.prices);
    return true;
}

bool LoadShopContent(std::string* error) {
    return LoadShopContentFrom(std::filesystem::path(DataDir()) / "carwash.json", error);
}

// After a failed first load the fault is logged, the file is not tried again from here, and the
// struct's defaults are returned, with empty lists of colours, spots and queues. An explicit
// LoadShopContent can still replace them.
const ShopLayout& CurrentShopLayout() {
    if (!gLoaded) {
        std::string error;
        if (!LoadShopContent(&error)) eng::Log::Error(error);
        gLoaded = true;  // once: a broken file leaves the designed defaults
    }
    return gLayout;
}

}  // namespace content::carwash
