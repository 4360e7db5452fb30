// Dresses a crushable object of the stage. At creation it sets out its
// figures (the still ones shown, the dancing ones hidden) and hides its foam
// layer; in a boss level it turns its turntable (`rotateObj`, else its first
// child) about the world up axis at BOSS_ROT_SPEED until the result, unless it
// starts a parade; every createMeshColliderInterval seconds it refreshes the
// collision shapes of its animated figures. The scene's own events start the
// dance (Dance) and the parade (Move) when the object is cleared, and turn the
// turntable back (ResetCildObjLocalEulerAngles).
//
// The colour tables: GetDirtColor and GetFoamColor answer the colour of the
// object's dirtColor and foamColor; a value outside the table falls back to
// BROWN and WHITE. The foam colour tints the foam sprays that hit the object.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ClearMove;
class PaintTarget;
class SkinnedCollisionHelper;

class DirtObject : public eng::Behaviour {
public:
    enum class DirtColor : int32_t { BROWN = 0, BLACK, WHITE, RED, GREEN, BLUE, CYAN, MAGENTA, YELLOW, ORANGE };
    enum class FoamColor : int32_t { WHITE = 0, BLUE, PINK, GREEN, YELLOW, ORANGE };

    static constexpr float BOSS_ROT_SPEED = 30.0f;  // degrees per second
    static constexpr int DANCE_NUM = 3;

    // The colour a value stands for (8-bit RGBA as fractions); out-of-range
    // values answer BROWN and WHITE.
    static eng::Color DirtColorOf(int value);
    static eng::Color FoamColorOf(int value);
    // The animator trigger of dance n: "go_dance_" and the digits of n.
    static std::string DanceTrigger(int n);

    DirtColor dirtColor = DirtColor::BROWN;
    FoamColor foamColor = FoamColor::WHITE;
    bool isDance = false;
    bool isMove = false;
    eng::Ref<eng::GameObject> normalObj;
    eng::Ref<eng::Animator> animator;
    std::vector<eng::Ref<eng::GameObject>> additionalNormalObjects;
    std::vector<eng::Ref<eng::Animator>> additionalAnimators;
    // Where each dancing figure goes when the dance starts: entry 0 for
    // `animator`, entry k for additionalAnimators[k - 1].
    std::vector<eng::Vector3> multiObjClearPos;
    eng::Ref<eng::Transform> rotateObj;
    bool isFoam = false;
    eng::Ref<eng::GameObject> foamObj;
    std::vector<eng::Ref<SkinnedCollisionHelper>> skinnedCollisionHelpers;
    float createMeshColliderInterval = 0.2f;  // seconds
    eng::Ref<eng::Component> paintTarget;     // a PaintTarget; empty: the one on childObj
    eng::Ref<ClearMove> clearMove;
    int debugDanceNo = -1;                    // -1: drawn at random; 0 to 2: that dance
    float clearRotSpeed = 0.2f;               // seconds of the turn back

    eng::Color GetDirtColor() const { return DirtColorOf(static_cast<int>(dirtColor)); }
    eng::Color GetFoamColor() const { return FoamColorOf(static_cast<int>(foamColor)); }
    PaintTarget* GetPaintTarget() const;

    void Dance();
    void Move();
    void ResetCildObjLocalEulerAngles(bool _isTween);

    bool GetRotateObjFlg() const { return rotateObjFlg; }
    void SetRotateObjFlg(bool v) { rotateObjFlg = v; }
    eng::Vector3 DefaultLocalEulerAngles() const { return defaultLocalEulerAngles; }
    void SetDefaultLocalEulerAngles(const eng::Vector3& v) { defaultLocalEulerAngles = v; }
    eng::Transform* ChildObj() const { return childObj.Get(); }
    bool IsBoss() const { return isBoss; }
    // The dance the last Dance() drew for `animator` (-1 before any).
    int LastDanceNo() const { return lastDanceNo; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Ref<eng::Transform> childObj;
    bool isBoss = false;
    bool rotateObjFlg = false;
    eng::Vector3 defaultLocalEulerAngles{0, 0, 0};
    float createMeshColliderTimeCount = 0;
    int lastDanceNo = -1;
};

}  // namespace game
