// How many crushers, backgrounds and stages the main stage's catalogues hold.
// GameSaveData needs the counts (validating the selected crusher, counting unlocks,
// the loop number) but must not depend on the stage code, so the stage hands them in
// here once its data is loaded.
//
// Until then: one crusher and one background (skin 0 and background 0, which every
// install owns) and no stages (loop 0).
#pragma once

#include <functional>

namespace game {

class GameCatalogue {
public:
    GameCatalogue() = delete;

    static constexpr int DEFAULT_CRUSHER_COUNT = 1;
    static constexpr int DEFAULT_BG_COUNT = 1;
    static constexpr int DEFAULT_STAGE_COUNT = 0;

    // Each count is asked for whenever it is needed, so a catalogue that changes size
    // is seen at once. An empty function keeps that count's default.
    struct Counts {
        std::function<int()> crusherCount;
        std::function<int()> bgCount;
        std::function<int()> stageCount;
    };

    static void Set(Counts counts);
    // One count at a time, leaving the others as they are (each catalogue hands
    // in its own count when it is placed; an empty function restores the default).
    static void SetCrusherCount(std::function<int()> count);
    static void SetBGCount(std::function<int()> count);
    static void SetStageCount(std::function<int()> count);
    // Back to the defaults above (tests, and a stage being torn down).
    static void Reset();

    static int CrusherCount();
    static int BGCount();
    static int StageCount();
};

}  // namespace game
