/*
 * Checks that the two recording switches, read from the current prefs store, are on for a stored 1
 * and off for other numbers, then that the debug flag can be set and read back.
 */
#include "game/debug/DebugManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/SettingsStore.h"

using eng::Prefs;
using game::DebugManager;

TEST(DebugManager, RecordingSwitchesAreOnOnlyForExactlyOneWithTheirDefaults) {
    auto store = eng::SettingsStore::InMemory();
    Prefs::SetCurrent(store.get());
    struct Case {
        std::optional<int> record, showUI;
        bool isRecord, isShowUI;
    };
    // With no keys stored, recording is off but the UI shows.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, true},
        {1, 0, true, false},
        {2, 2, false, false},
        {0, 1, false, true},
    };
    for (const Case& c : cases) {
        store->DeleteAll();
        if (c.record) store->SetInt("PREF_IS_RECORD_VIDEO", *c.record);
        if (c.showUI) store->SetInt("PREF_IS_SHOW_UI", *c.showUI);
        EXPECT_EQ(DebugManager::IsRecordVideo(), c.isRecord) << c.record.value_or(-1);
        EXPECT_EQ(DebugManager::IsShowUI(), c.isShowUI) << c.showUI.value_or(-1);
    }
    // The store ends with this test, so the global pointer must let go first.
    Prefs::SetCurrent(nullptr);

    EXPECT_FALSE(DebugManager::IsDebug());
    DebugManager::SetDebug(true);
    EXPECT_TRUE(DebugManager::IsDebug());
    DebugManager::SetDebug(false);
}
