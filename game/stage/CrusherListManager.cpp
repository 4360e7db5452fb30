/*
 * Answers questions about a catalogue number and works out the order of the shop's buttons.
 * Lookups pass through Guard, which replaces a bad number by 0; since 0 is no valid index in an
 * empty catalogue, its callers test for that first. GetWasherOrder hands skinOrder and
 * skinOrderTemp to BuildOrder as working storage, so a call overwrites them.
 */
#include "game/stage/CrusherListManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/stage/CrusherScript.h"

namespace game {

const std::array<std::string, CrusherListManager::CATEGORY_NUM>& CrusherListManager::CategoryStr() {
    static const std::array<std::string, CATEGORY_NUM> labels = {"ノーマル", "デイリーボーナス", "クリア%ボーナス",
                                                                  "リワードビデオ", "ボス"};
    return labels;
}

std::array<int, CrusherListManager::BOSS_WASHER_NUM> CrusherListManager::MakeBossWasherNoArray() {
    std::array<int, BOSS_WASHER_NUM> a{};
    for (int k = 0; k < BOSS_WASHER_NUM; ++k) a[k] = FIRST_BOSS_WASHER_NO + k;
    return a;
}

int CrusherListManager::Guard(int _no) const {
    if (_no >= 0 && _no < GetNum()) return _no;
    eng::Log::Error("番号が存在しません！ --> " + std::to_string(_no));
    return 0;
}

CrusherScript* CrusherListManager::InstantiateObj(int _no) {
    if (crushers.empty()) {
        eng::Log::Error("CrusherListManager: カタログが空です");
        return nullptr;
    }
    const Crusher& entry = crushers[Guard(_no)];
    eng::GameObject* go = eng::Templates::Instantiate(entry.crusher, nullptr);
    if (!go) {
        eng::Log::Error("CrusherListManager: テンプレートがありません --> " + entry.crusher);
        return nullptr;
    }
    auto* script = go->GetComponent<CrusherScript>();
    if (!script) {
        eng::Log::Error("CrusherListManager: CrusherScriptがありません --> " + entry.crusher);
        // The copy is live by now; without this a rejected one would stay behind.
        eng::Destroy(go);
        return nullptr;
    }
    return script;
}

int CrusherListManager::GetPrice(int _no) const {
    if (crushers.empty()) return 0;
    return crushers[Guard(_no)].price;
}

CrusherListManager::Category CrusherListManager::GetCategory(int _no) const {
    if (crushers.empty()) return Category::NORMAL;
    return crushers[Guard(_no)].category;
}

int CrusherListManager::CheckOrderInsertData(int _orderNo) const {
    for (size_t i = 0; i < washerOrderInsertData.size(); ++i)
        if (washerOrderInsertData[i].orderNo == _orderNo) return static_cast<int>(i);
    return -1;
}

std::vector<int> CrusherListManager::GetWasherOrder() {
    return BuildOrder(GetNum(), washerOrderInsertData, true, skinOrder, skinOrderTemp);
}

// Example with n = 5 and the exceptions {-1, {3}} and {0, {4}}: 3 goes first, then 0 with 4 behind
// it, then 1 and 2, giving 3, 0, 4, 1, 2.
std::vector<int> CrusherListManager::BuildOrder(int n, const std::vector<OrderInsertData>& exceptions, bool frontCase,
                                                std::vector<int>& order, std::vector<int>& pool) {
    order.assign(static_cast<size_t>(std::max(n, 0)), 0);
    pool.clear();
    for (int i = 0; i < n; ++i) pool.push_back(i);

    int a = 0;
    // Places `no` at position a when it is still to be placed.
    auto place = [&](int no) {
        // The pool holds what is still to be placed, so a repeated or out-of-range number is
        // simply not found.
        auto it = std::find(pool.begin(), pool.end(), no);
        if (it == pool.end() || a >= n) return;
        order[static_cast<size_t>(a++)] = no;
        pool.erase(it);
    };
    auto firstFor = [&](int no) {
        for (const OrderInsertData& e : exceptions)
            if (e.orderNo == no) return &e;
        return static_cast<const OrderInsertData*>(nullptr);
    };

    // A -1 record further down the list has no effect, because the walk below looks up numbers
    // from 0 up.
    if (frontCase && n > 0 && !exceptions.empty() && exceptions.front().orderNo == -1)
        for (int no : exceptions.front().insertNo) place(no);
    while (a < n && !pool.empty()) {
        const int no = pool.front();
        place(no);
        // Only numbers taken from the pool's front are looked up: an exception for an item placed
        // by another record is not followed. With {-1, {0, 1}} in front, a record for 0 changes
        // nothing.
        if (const OrderInsertData* e = firstFor(no))
            for (int inserted : e->insertNo) place(inserted);
    }
    return order;
}

}  // namespace game
