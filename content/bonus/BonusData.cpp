/*
 * Turns two JSON files into the row of daily gifts and the list of name filter words, refusing the
 * whole set at the first fault found. The readers report a fault by throwing, and LoadBonusData
 * turns that into a false answer with a message. GameBonusData asks LoadGameBonusData, which reads
 * the files on its first call only and keeps the outcome, good or bad, in one static record that
 * later calls answer from.
 */
#include "content/bonus/BonusData.h"

#include <set>

#include "content/JsonFields.h"
#include "content/Settings.h"
#include "engine/core/Log.h"
#include "game/save/GameSaveData.h"

namespace content::bonus {

using json = nlohmann::json;

namespace {

const std::pair<const char*, game::DailyItem::DAILY_ITEM> kKinds[] = {
    {"COIN", game::DailyItem::COIN}, {"BG", game::DailyItem::BG}, {"WASHER", game::DailyItem::WASHER}};

std::vector<DailyGift> ReadGifts(const json& doc) {
    const JsonWhere file("daily_bonus.json");
    OnlyFields(doc, {"gifts"}, file);
    const json& list = NeedArray(doc, "gifts", file, kMinDailyGifts, kAnyCount);
    std::vector<DailyGift> gifts;
    std::set<int> backgrounds, crushers;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& g = list[i];
        const JsonWhere at = file.Entry("gifts", i);
        OnlyFields(g, {"kind", "num"}, at);
        DailyGift gift;
        gift.kind = NeedChoice(g, "kind", at, kKinds);
        if (gift.kind == game::DailyItem::COIN) {
            gift.num = NeedInteger(g, "num", at, 1, game::GameSaveData::MAX_HAVE_POINT);
        } else {
            // Backgrounds and crushers are numbered separately, so place 0 is valid once in each
            // and each kind has its own set of places already seen.
            const bool bg = gift.kind == game::DailyItem::BG;
            // BG 0..4 are backgrounds 5 to 9, WASHER 0..3 crushers 13 to 16.
            gift.num = NeedInteger(g, "num", at, 0, (bg ? kDailyBackgrounds : kDailyCrushers) - 1);
            if (!(bg ? backgrounds : crushers).insert(gift.num).second)
                at.Fail("num", std::string(bg ? "background" : "crusher") + " place " + std::to_string(gift.num) +
                                   " is given twice");
        }
        gifts.push_back(gift);
    }
    // Each place in a set is in range and there once, so a full count proves that none is missing:
    // five different numbers from 0 to 4 must be all of them.
    if (static_cast<int>(backgrounds.size()) != kDailyBackgrounds || static_cast<int>(crushers.size()) != kDailyCrushers)
        file.Fail("gifts", "every daily background (BG 0..4) and crusher (WASHER 0..3) must be in the row");
    return gifts;
}

std::vector<std::string> ReadWords(const json& doc) {
    const JsonWhere file("name_filter.json");
    OnlyFields(doc, {"words"}, file);
    const json& list = NeedArray(doc, "words", file, 1, kAnyCount);
    std::vector<std::string> words;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& w = list[i];
        const JsonWhere at = file.Entry("words", i);
        // is_string has to be tested first: get_ref throws the JSON library's own type error on
        // any other value, and LoadBonusData catches only JsonFault.
        if (!w.is_string() || w.get_ref<const std::string&>().empty())
            at.Fail("must be a word, got " + ShowJson(w));
        const std::string& word = w.get_ref<const std::string&>();
        if (!seen.insert(word).second) at.Fail("\"" + word + "\" is listed twice");
        words.push_back(word);
    }
    return words;
}

// `tried` tells data not read yet from data found faulty, since `ok` is false for both.
struct Loaded {
    bool tried = false;
    bool ok = false;
    std::string error;
    BonusData data;
};

Loaded& Game() {
    static Loaded g;
    return g;
}

}  // namespace

// `*out` is assigned only after both readers have succeeded, so a fault leaves the caller's data
// as it was. `error` may be null.
bool LoadBonusData(const std::filesystem::path& dir, BonusData* out, std::string* error) {
    std::string fault;
    json gifts, words;
    if (!ReadJsonFile(dir / "daily_bonus.json", &gifts, &fault) || !ReadJsonFile(dir / "name_filter.json", &words, &fault)) {
        if (error) *error = fault;
        return false;
    }
    try {
        BonusData data;
        data.dailyGifts = ReadGifts(gifts);
        data.nameFilterWords = ReadWords(words);
        *out = std::move(data);
        return true;
    } catch (const JsonFault& f) {
        if (error) *error = f.message;
        return false;
    }
}
bool LoadGameBonusData(std::string* error) {
    Loaded& g = Game();
    if (!g.tried) {
        // Set before the read, so a failed load is not repeated either.
        g.tried = true;
        g.ok = LoadBonusData(DataDir(), &g.data, &g.error);
    }
    if (!g.ok && error) *error = g.error;
    return g.ok;
}

// The pointer is into the static record, so it stays valid while the game runs. Several builders
// may ask for faulty data, but only the first failure is logged.
const BonusData* GameBonusData() {
    std::string error;
    if (LoadGameBonusData(&error)) return &Game().data;
    static bool told = false;
    if (!told) eng::Log::Error("bonus data: " + error);
    told = true;
    return nullptr;
}

}  // namespace content::bonus
