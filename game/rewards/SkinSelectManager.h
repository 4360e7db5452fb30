// The skin shop's sample area: the large picture of the item last touched, the
// crusher model in its sample pose (turning slowly) or the background's
// preview. Crusher samples are built on first showing and kept; the background
// sample is built anew every time.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace game {

class CrusherScript;

class SkinSelectManager : public eng::Behaviour {
public:
    // Scene data
    eng::Ref<eng::Transform> washerCreateAnchor;      // holder of the crusher samples
    eng::Ref<eng::Transform> backGroundCreateAnchor;  // holder of the background sample
    std::string backGroundTemplate = "BackGroundObj";  // the large background picture's template
    // Degrees per second the crusher holder turns about its own up axis; 0 keeps it still.
    float turnSpeed = 20.0f;
    // The scale the background preview is shown at.
    float previewScale = 0.8f;

    // State
    std::vector<eng::Ref<CrusherScript>> skinObjects;  // one slot per crusher number
    int selectSkinNo = 0;

    void SetSkin(int _no);
    void SetBackGround(int _no);
    void HideSampleObj();
    void SetSelectSkinNo(int _no) { selectSkinNo = _no; }
    int GetSelectSkinNo() const { return selectSkinNo; }
    // The sample of crusher `_no` if it has been built.
    CrusherScript* Sample(int _no) const;
    // True while the background holder is the one shown.
    bool ShowsBackGround() const;
    // The background sample on show, if any.
    eng::GameObject* BackGroundSample() const;

protected:
    void Update() override;
};

}  // namespace game
