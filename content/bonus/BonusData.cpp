#include "content/bonus/BonusData.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "content/Settings.h"
#include "engine/core/Log.h"
#include "game/save/GameSaveData.h"

namespace content::bonus {

using json = nlohmann::json;

namespace {

bool ReadJson(const std::filesystem::path& file, json* out, std::string* error) {
    const std::string name = file.filename().string();
    std::ifstream in(file);
    if (!in) {
        *error = name + ": cannot be read (" + file.string() + ")";
        return false;
    }
    try {
        in >> *out;
    } catch (const json::exception& e) {
        *error = name + ": not valid JSON: " + e.what();
        return false;
    }
    if (!out->is_object()) {
        *error = name + ": expected an object at the top";
        return false;
    }
    return true;
}

// Fields of the top-level object other than `known` are refused: a misspelt
// name would otherwise be ignored without a word.
bool OnlyFields(const json& obj, std::initializer_list<const char*> known, const std::string& where,
                std::string* error) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            *error = where + ": " + it.key() + ": unknown field";
            return false;
        }
    }
    return true;
}

bool ReadGifts(const json& doc, std::vector<DailyGift>* gifts, std::string* error) {
    const std::string file = "daily_bonus.json";
    if (!OnlyFields(doc, {"gifts"}, file, error)) return false;
    auto list = doc.find("gifts");
    if (list == doc.end() || !list->is_array()) {
        *error = file + ": gifts: missing or not a list";
        return false;
    }
    std::set<int> backgrounds, crushers;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& g = (*list)[i];
        const std::string where = file + ": gifts[" + std::to_string(i) + "]";
        if (!g.is_object()) {
            *error = where + ": expected an object";
            return false;
        }
        if (!OnlyFields(g, {"kind", "num"}, where, error)) return false;
        auto kind = g.find("kind");
        auto num = g.find("num");
        if (kind == g.end() || !kind->is_string()) {
            *error = where + ": kind: missing or not a string";
            return false;
        }
        if (num == g.end() || !num->is_number_integer()) {
            *error = where + ": num: missing or not a whole number";
            return false;
        }
        const std::string k = kind->get<std::string>();
        const long long n = num->get<long long>();
        DailyGift gift;
        gift.num = static_cast<int>(n);
        if (k == "COIN") {
            gift.kind = game::DailyItem::COIN;
            if (n < 1 || n > game::GameSaveData::MAX_HAVE_POINT) {
                *error = where + ": num: " + std::to_string(n) + " coins is outside 1..9999999";
                return false;
            }
        } else if (k == "BG" || k == "WASHER") {
            const bool bg = k == "BG";
            gift.kind = bg ? game::DailyItem::BG : game::DailyItem::WASHER;
            const int places = bg ? kDailyBackgrounds : kDailyCrushers;
            if (n < 0 || n >= places) {
                *error = where + ": num: " + std::string(bg ? "background" : "crusher") + " place " +
                         std::to_string(n) + " is outside 0.." + std::to_string(places - 1);
                return false;
            }
            if (!(bg ? backgrounds : crushers).insert(gift.num).second) {
                *error = where + ": num: " + std::string(bg ? "background" : "crusher") + " place " +
                         std::to_string(n) + " is given twice";
                return false;
            }
        } else {
            *error = where + ": kind: \"" + k + "\" is not COIN, BG or WASHER";
            return false;
        }
        gifts->push_back(gift);
    }
    if (static_cast<int>(gifts->size()) < kMinDailyGifts) {
        *error = file + ": gifts: " + std::to_string(gifts->size()) + " gifts, at least " +
                 std::to_string(kMinDailyGifts) + " are needed";
        return false;
    }
    if (static_cast<int>(backgrounds.size()) != kDailyBackgrounds || static_cast<int>(crushers.size()) != kDailyCrushers) {
        *error = file + ": gifts: every daily background (BG 0..4) and crusher (WASHER 0..3) must be in the row";
        return false;
    }
    return true;
}

bool ReadWords(const json& doc, std::vector<std::string>* words, std::string* error) {
    const std::string file = "name_filter.json";
    if (!OnlyFields(doc, {"words"}, file, error)) return false;
    auto list = doc.find("words");
    if (list == doc.end() || !list->is_array() || list->empty()) {
        *error = file + ": words: missing, not a list or empty";
        return false;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& w = (*list)[i];
        const std::string where = file + ": words[" + std::to_string(i) + "]";
        if (!w.is_string() || w.get<std::string>().empty()) {
            *error = where + ": expected a word";
            return false;
        }
        if (!seen.insert(w.get<std::string>()).second) {
            *error = where + ": \"" + w.get<std::string>() + "\" is listed twice";
            return false;
        }
        words->push_back(w.get<std::string>());
    }
    return true;
}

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

bool LoadBonusData(const std::filesystem::path& dir, BonusData* out, std::string* error) {
    std::string fault;
    BonusData data;
    json gifts, words;
    const bool ok = ReadJson(dir / "daily_bonus.json", &gifts, &fault) && ReadGifts(gifts, &data.dailyGifts, &fault) &&
                    ReadJson(dir / "name_filter.json", &words, &fault) &&
                    ReadWords(words, &data.nameFilterWords, &fault);
    if (!ok) {
        if (error) *error = fault;
        return false;
    }
    *out = std::move(data);
    return true;
}

bool LoadGameBonusData(std::string* error) {
    Loaded& g = Game();
    if (!g.tried) {
        g.tried = true;
        g.ok = LoadBonusData(DataDir(), &g.data, &g.error);
    }
    if (!g.ok && error) *error = g.error;
    return g.ok;
}

const BonusData* GameBonusData() {
    std::string error;
    if (LoadGameBonusData(&error)) return &Game().data;
    static bool told = false;
    if (!told) eng::Log::Error("bonus data: " + error);
    told = true;
    return nullptr;
}

}  // namespace content::bonus
