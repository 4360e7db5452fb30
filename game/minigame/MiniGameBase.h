// One mini-game type: its playfield (root, camera, spawn anchor), the object
// templates and how many copies of each a run spawns, and the score of the
// run. The type's own subclass decides when an object is dealt with and calls
// AddScore at that moment; the frame does the rest (continue button, perfect
// clear, result).
//
// The playfield is a flat field: every object lies on the spawn anchor's
// ground plane (local y = 0), x to the right and z up the screen. The helpers
// below turn the finger into a point on that plane through the type's camera,
// so that a type's code reads in field units.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameObjectBase.h"
#include "game/core/BehaviourExtension.h"

namespace game {

class MiniGameScene;

class MiniGameBase : public BehaviourExtension {
public:
    // Scene data.
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::GameObject> objectCreateAnchor;
    std::vector<eng::Ref<MiniGameObjectBase>> objectTemplates;
    std::vector<int> createObjectNum;
    float movieFieldOfView = 60;
    // Words of the type's screen: its name and what the player does.
    std::string title;
    std::string guide;
    // Field units that must stay in view across the screen at the camera's
    // target, whatever the screen's shape (0: the camera is left alone).
    float fitWidth = 0;
    float fitDistance = 10;
    // The little burst that marks an object dealt with.
    eng::Ref<eng::ParticleSystem> doneEffect;

    int score = 0;
    std::vector<eng::Ref<MiniGameObjectBase>> objectList;

    virtual void Init();
    virtual void Hide();
    virtual void StartGame() {}
    virtual void Clear();
    virtual void CreateObject();
    virtual int GetScore() const;
    virtual void AddScore();

    // The field is on screen.
    bool Shown() const { return rootObj && rootObj->activeInHierarchy(); }
    // The run is under way: started, and the result is not up.
    bool IsPlaying() const;
    // Objects still to be dealt with.
    int Remaining() const;
    // The object not yet dealt with whose spot on the field lies nearest `at`
    // and within `reach`, or null; `usable`, when given, passes over the ones
    // that cannot be taken now.
    MiniGameObjectBase* NearestObject(eng::Vector2 at, float reach,
                                      const std::function<bool(const MiniGameObjectBase&)>& usable = {}) const;
    // An object has been dealt with by the type's rules: it is marked done,
    // the burst and the sound mark the spot (field units) and the score grows.
    void CountDone(MiniGameObjectBase* object, const eng::Vector3& at);

    // --- The finger on the field ------------------------------------------
    enum class Finger { None, Down, Held, Up };
    // Slot 0 this frame: went down, is held (moving or not), went up, or none.
    Finger FingerPhase() const;
    // Where slot 0 is on the ground plane, in the spawn anchor's units. False
    // without a touch, when it is on a control of the interface, or when the
    // ray misses the plane.
    bool FingerOnField(eng::Vector3* at) const;
    // A screen point (pixels, origin lower left) on the ground plane.
    bool ScreenToField(eng::Vector2 screen, eng::Vector3* at) const;
    // A field point as a screen point (pixels); z is the depth before the camera.
    eng::Vector3 FieldToScreen(const eng::Vector3& at) const;
    // The spawn anchor (where field units are measured).
    eng::Transform* Field() const;

    // --- The type's own random stream --------------------------------------
    // Seeded from the game's seed and a count of the runs, so that a seed
    // replays the same layouts and playing a mini-game takes no draws from the
    // main stage's stream.
    std::mt19937_64& Rng() { return rng_; }
    float Range(float lo, float hi);
    int Range(int lo, int hiExclusive);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    MiniGameScene* Scene() const;

private:
    void FitCamera();
    std::mt19937_64 rng_{1};
    uint64_t runs_ = 0;
    float designFov_ = -1;
};

}  // namespace game
