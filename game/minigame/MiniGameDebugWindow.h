// The debug window of the mini-games: one button per type, each of which plays
// that type at once. Reached from a button on the title that only a debug run
// shows; it is the one place besides the rotation that picks the type.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/core/BehaviourExtension.h"

namespace game {

class MiniGameDebugWindow : public BehaviourExtension {
public:
    eng::Ref<eng::GameObject> obj;
    // The title's button that opens the window; only a debug run shows it.
    eng::Ref<eng::GameObject> openButton;

    void Show();
    void Hide();
    void DebugMiniGameButton(int _no);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
