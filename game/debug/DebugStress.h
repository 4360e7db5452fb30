// Stress generators of the debug keys, to see where the frame time goes: more
// crushable objects riding the belt of the level being played (physics bodies,
// triggers, meshes to draw), or idle behaviours that each cost one call a frame.
// They are part of the run like any other object: a recording keeps the keys, and
// its replay adds the same stress at the same frame.
#pragma once

namespace game {

class DebugStress {
public:
    DebugStress() = delete;

    // Fresh objects of the kinds random stages are made of, in two rows along the
    // sides of the belt from the stage's first object back; they ride with it and are gone when the
    // next stage is built. Answers how many were added (0 without a stage).
    static int AddObjects(int count);
    // Behaviours that do nothing but take their frame call.
    static int AddBehaviours(int count);
    static void RemoveAll();
    // How many still live.
    static int Objects();
    static int Behaviours();
};

}  // namespace game
