/*
 * Assembles the shop's people from simple shapes and gives them an animator. BuildFigure comes
 * first, as its model root is what BuildHeadPiece and AddFigureAnimator attach to. Sizes and
 * positions are in the model's own space, with the feet at y 0 and the face towards +z.
 */
#include "content/carwash/ShopFigures.h"

#include <vector>

#include "content/carwash/ShopShapes.h"
#include "engine/scene/Transform.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {
const Color kEye = Color::Bytes(40, 36, 48);
}

// The parts overlap in height so that no gaps show: the legs reach up to about 0.58, the body
// starts near 0.45 and ends near 1.4, and the head starts at 1.28. A change to one height has to
// keep these overlaps.
GameObject* BuildFigure(eng::Transform* parent, const FigureLook& look) {
    GameObject* model = Group("Model", {0, 0, 0}, parent);
    eng::Transform* m = model->transform();
    Shape("Legs", UnitCylinder(), {0.5f, 0.55f, 0.42f}, {0, 0.3f, 0}, look.legs, m);
    Shape("Body", UnitSphere(), {0.72f, 0.95f, 0.6f}, {0, 0.92f, 0}, look.body, m);
    Shape("Head", UnitSphere(), {0.62f, 0.6f, 0.6f}, {0, 1.58f, 0}, look.skin, m);
    Shape("Eye", UnitSphere(), {0.08f, 0.11f, 0.06f}, {-0.12f, 1.62f, 0.28f}, kEye, m);
    Shape("Eye", UnitSphere(), {0.08f, 0.11f, 0.06f}, {0.12f, 1.62f, 0.28f}, kEye, m);
    Shape("Hand", UnitSphere(), {0.2f, 0.2f, 0.2f}, {-0.42f, 0.9f, 0.08f}, look.skin, m);
    Shape("Hand", UnitSphere(), {0.2f, 0.2f, 0.2f}, {0.42f, 0.9f, 0.08f}, look.skin, m);
    return model;
}

// Any kind outside 0 to 2, negative ones included, gives the beanie. Cap and beanie borrow the
// body and leg colours, so they match the clothes.
GameObject* BuildHeadPiece(eng::Transform* model, int kind, const FigureLook& look) {
    GameObject* head = Group("HeadPiece", {0, 0, 0}, model);
    eng::Transform* h = head->transform();
    switch (kind) {
        case 0:
            Shape("Hair", UnitSphere(), {0.66f, 0.36f, 0.64f}, {0, 1.78f, -0.04f}, look.hair, h);
            break;
        case 1:
            Shape("Cap", UnitSphere(), {0.66f, 0.34f, 0.64f}, {0, 1.8f, 0}, look.body, h);
            Shape("Visor", UnitCylinder(), {0.5f, 0.05f, 0.36f}, {0, 1.74f, 0.3f}, Shade(look.body, 0.8f), h);
            break;
        case 2:
            Shape("Hair", UnitSphere(), {0.66f, 0.34f, 0.64f}, {0, 1.78f, -0.04f}, look.hair, h);
            Shape("Bun", UnitSphere(), {0.3f, 0.3f, 0.3f}, {0, 1.98f, -0.18f}, look.hair, h);
            break;
        default:
            Shape("Beanie", UnitSphere(), {0.68f, 0.46f, 0.66f}, {0, 1.8f, 0}, look.legs, h);
            Shape("Pompom", UnitSphere(), {0.18f, 0.18f, 0.18f}, {0, 2.06f, 0}, Color::White(), h);
            break;
    }
    return head;
}

eng::Animator* AddFigureAnimator(GameObject* model, bool canSit, const char* endEvent) {
    auto* a = model->AddComponent<eng::Animator>();
    a->AddState("Idle", eng::AnimationClip::Idle());
    a->AddState("Walk", eng::AnimationClip::Walk(0.5f));
    a->AddState("Action", eng::AnimationClip::Action(0.45f, endEvent));
    eng::AnimationClip carry = eng::AnimationClip::Idle();
    carry.amplitude = 0.6f;
    a->AddState("CarryIdle", carry);
    a->AddState("CarryWalk", eng::AnimationClip::Walk(0.55f));
    struct Flag {
        const char* parameter;
        const char* state;
    };
    // Each row links a bool to the state it leads to. No condition excludes another, so with
    // "idle" and "walk_and_run" both true two transitions match; callers should keep one bool set
    // at a time.
    std::vector<Flag> flags = {{"idle", "Idle"}, {"walk_and_run", "Walk"}, {"carry_idle", "CarryIdle"},
                               {"carry_walk_and_run", "CarryWalk"}};
    // Without canSit, neither the state nor its transition exists. The row must be added before
    // the loop below, which makes the transitions.
    if (canSit) {
        a->AddState("Sit", eng::AnimationClip::Sit());
        flags.push_back({"sit", "Sit"});
    }
    for (const Flag& f : flags) {
        eng::AnimatorTransition t;
        t.to = f.state;
        t.conditions = {{f.parameter, eng::AnimatorCondition::Mode::If, 0}};
        t.duration = 0.12f;
        a->AddTransition(t);
    }
    eng::AnimatorTransition act;
    act.to = "Action";
    act.conditions = {{"action", eng::AnimatorCondition::Mode::If, 0}};
    act.duration = 0.05f;
    // Lets a new trigger start the action again while it is still playing.
    act.canTransitionToSelf = true;
    a->AddTransition(act);
    return a;
}

}  // namespace content::carwash
