// The crusher catalogue: every crusher the player can own, by catalogue number
// (the index of its record), with its template, price and how it is obtained;
// and the order the skin shop lists them in.
//
// Numbers other screens rely on: 0 is the crusher every player starts with,
// 13 to 16 come from the daily bonus, 17 is the first treasure crusher and
// 18 to 37 are the boss crushers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/SingletonCustom.h"

namespace game {

class CrusherScript;

class CrusherListManager : public SingletonCustom<CrusherListManager> {
public:
    // How a crusher is obtained. The numbers are compared and kept in data.
    enum class Category : int32_t {
        NORMAL = 0,               // bought for coins
        DAILY_BONUS = 1,          // given by the daily bonus, never sold
        CLEAR_PERCENT_BONUS = 2,  // earned as a clear bonus, shown with the daily-bonus marking
        REWARDED_VIDEO = 3,       // sold for coins like NORMAL
        BOSS = 4,                 // given by the treasure gauge, no price shown
    };
    static constexpr int CATEGORY_NUM = 5;
    // The label of each category, in enum order.
    static const std::array<std::string, CATEGORY_NUM>& CategoryStr();

    struct Crusher {
        std::string crusher;  // the template's registered name (eng::Templates)
        int price = 0;        // coins
        Category category = Category::NORMAL;
    };

    // In the shop order, the items of `insertNo` follow directly after item
    // `orderNo`, in their array order; `orderNo` -1 puts them at the very front.
    struct OrderInsertData {
        int orderNo = 0;
        std::vector<int> insertNo;
    };

    static constexpr int BOSS_WASHER_NUM = 20;
    static constexpr int FIRST_BOSS_WASHER_NO = 18;
    static constexpr int FIRST_TREASURE_WASHER_NO = 17;

    std::vector<Crusher> crushers;
    std::array<int, BOSS_WASHER_NUM> bossWasherNoArray = MakeBossWasherNoArray();
    std::vector<OrderInsertData> washerOrderInsertData{{-1, {0, 1}}};
    std::vector<int> skinOrder;
    std::vector<int> skinOrderTemp;

    const std::array<int, BOSS_WASHER_NUM>& BossWasherNoArray() const { return bossWasherNoArray; }

    // A live copy of entry `_no`'s template, with no parent. A number out of
    // range is logged and gives entry 0; null when the catalogue is empty or the
    // template cannot be made.
    CrusherScript* InstantiateObj(int _no);
    int GetNum() const { return static_cast<int>(crushers.size()); }
    // Out of range: logged, and entry 0 answers.
    int GetPrice(int _no) const;
    Category GetCategory(int _no) const;
    // The order of the crusher buttons in the shop.
    std::vector<int> GetWasherOrder();
    // The index of the first ordering exception for `_orderNo`, or -1.
    int CheckOrderInsertData(int _orderNo) const;

    // The shop's walk, shared with the background catalogue: the numbers
    // 0 .. n-1, each exception's items placed straight after its number, and
    // when `frontCase` and the first exception's number is -1, its items first.
    // Numbers that are out of range or already placed are skipped, so the
    // answer is always every number once.
    static std::vector<int> BuildOrder(int n, const std::vector<OrderInsertData>& exceptions, bool frontCase,
                                       std::vector<int>& order, std::vector<int>& pool);

private:
    static std::array<int, BOSS_WASHER_NUM> MakeBossWasherNoArray();
    // The entry a lookup answers for: `_no`, or 0 (logged) when out of range.
    int Guard(int _no) const;
};

}  // namespace game
