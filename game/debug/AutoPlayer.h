// Plays the game the way a player would, for --autoplay: it presses the title's
// play buttons, taps while an intact object is under the crusher (now and then
// letting one through, as people do), waits on the result screen until the
// coins have counted up and presses next. Every other screen is played by its
// own screen player (AutoPlayScreen.h), which takes the finger while its screen
// is in front. Every press is a touch through the engine's input, the same path
// a finger takes. It writes one line per level and a summary, then ends the
// application.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/debug/AutoPlayScreen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class AutoPlayer : public eng::Behaviour {
public:
    struct LevelRecord {
        int level = 0;
        bool boss = false;
        int stage = 0;
        int broken = 0;
        int total = 0;
        int percent = 0;
        int stars = 0;
        int coinsPaid = 0;
        int coinsHeld = 0;
    };

    // A player for a whole run, made before the game boots and woken after it
    // (gameObject()->SetActive(true)): it then takes the same object ids whether
    // or not it is there (a replay of its run has no player), and looks at each
    // frame after the game's own behaviours.
    static AutoPlayer* CreateAsleep();

    // Levels to play; 0 plays none and ends at once.
    int levelsToPlay = 1;
    // Share of objects a player lets through untouched (0 to 1).
    float missChance = 0.05f;
    // Positions in the stage's row of objects that are always let through
    // (tests shape a level with it).
    std::vector<int> letThrough;
    // Seconds of game time a level may take before the run is given up.
    float levelTimeout = 180.0f;
    // Ends the application when done (the command line); tests keep it running.
    bool quitWhenDone = true;
    // Where the lines go (standard output when empty).
    std::function<void(const std::string&)> print;

    // The seed of the player's own choices (which objects it misses); the
    // game's draws keep their own seed.
    void SetSeed(uint64_t seed) { rng_.seed(seed); }

    bool Done() const { return done_; }
    bool Failed() const { return failed_; }
    const std::vector<LevelRecord>& Records() const { return records_; }
    int StarsEarned() const;
    int CoinsEarned() const;

    static std::string FormatLevel(const LevelRecord& r);
    // "held N", the balance in the store, with "  (not saved)" when the store
    // could not write the last save: a bonus line claims only what is saved.
    static std::string Held();

    // --- For the screen players -------------------------------------------------
    // Game time that runs while the game is paused too (seconds).
    static double Now();
    // A tap: the finger goes down on the object's interface position this frame
    // and up on the next.
    void Tap(const eng::GameObject* target);
    // A tap on an interface position (reference units, 750 x 1334).
    void TapScreen(eng::Vector2 interfacePoint);
    // A drag: down, any number of moves (one per frame is what a finger gives),
    // then up. Positions in interface units.
    void TouchDown(eng::Vector2 interfacePoint);
    void TouchMove(eng::Vector2 interfacePoint);
    void TouchUp();
    bool Touching() const { return touching_ || dragging_; }
    // Interface units to screen pixels and back, through the interface camera.
    static eng::Vector2 InterfaceToScreen(eng::Vector2 interfacePoint);
    // A line of the run's report.
    void Say(const std::string& line);
    // Ends the run as failed, with the reason printed.
    void Fail(const std::string& why) { Finish(true, why); }
    // The player's own random choices (seeded by --seed).
    std::mt19937_64& Rng() { return rng_; }
    // Levels whose result has been seen so far.
    int LevelsPlayed() const { return static_cast<int>(records_.size()); }

protected:
    void Awake() override;
    void Update() override;
    // A player taken away lifts its finger: a touch left down would hold the
    // next screen's input.
    void OnDestroy() override;

private:
    enum class Step { Boot, Title, Play, Result, Finished };

    void ReleaseTouch();
    void UpdateTitle();
    void UpdatePlay();
    void UpdateResult();
    void Finish(bool failed, const std::string& why);
    bool ObjectUnderCrusher();
    // True when a screen player took this frame.
    bool PlayScreens();

    Step step_ = Step::Boot;
    bool touching_ = false;
    bool dragging_ = false;
    eng::Vector2 dragAt_{};
    std::vector<std::shared_ptr<AutoPlayScreen>> screens_;
    int touchId_ = 40;
    double stepStart_ = 0;
    double levelStart_ = 0;
    double runStart_ = 0;
    std::clock_t cpuStart_ = 0;
    double waitUntil_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool recorded_ = false;
    std::vector<LevelRecord> records_;
    std::vector<eng::ObjectId> skipped_;
    std::vector<eng::ObjectId> judged_;
    std::mt19937_64 rng_{1};
};

}  // namespace game
