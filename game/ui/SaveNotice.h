// Tells the player when their progress could not be saved (a full disk, a
// write-protected file, a store locked by another program), and again once it is
// saved: the game plays on with what it holds and every later save tries again,
// so a failed save is never passed off as a saved one. It sits beside the toast.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class SaveNotice : public eng::Behaviour {
public:
    static inline const char* FAILED_TEXT = "Progress not saved yet:\nthe game will try again";
    static inline const char* SAVED_TEXT = "Progress saved.";
    // While saves keep failing, the message comes back this often (seconds).
    float repeatAfter = 60.0f;

    bool IsFailing() const { return failing_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Tell(bool saved);
    bool failing_ = false;
    double toldAt_ = 0;
};

}  // namespace game
