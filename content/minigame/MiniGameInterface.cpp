// The mini-game screen's interface: the counter of objects done and the type's
// name at the top, the start prompt with the type's guide and the continue
// button at the bottom, and the debug controls (back, result) of a debug run.
#include "content/minigame/Fields.h"
#include "content/ui/Widgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "game/minigame/MiniGameScene.h"
#include "game/ui/SpriteButtonController.h"

namespace content::minigame {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;

namespace {

const Color kOutline = Color::Bytes(40, 44, 70);

eng::Label* Outlined(eng::Label* l, float width = 3) {
    l->SetEffect(eng::Label::Effect::Outline, kOutline, {width, width});
    return l;
}

Transform* Edge(const char* name, eng::Anchor edge, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<eng::UIAnchor>()->anchorPoint = edge;
    return go->transform();
}

template <class F>
GameObject* Button(const char* name, const char* sprite, Vector3 pos, Transform* parent, float scale,
                   game::MiniGameScene* scene, F call) {
    eng::Ref<game::MiniGameScene> self = scene;
    return MakeButton(name, sprite, pos, parent, 60,
                      [self, call] {
                          if (game::MiniGameScene* s = self.Get()) call(*s);
                      },
                      scale)
        ->gameObject();
}

}  // namespace

void BuildMiniGameInterface(game::MiniGameScene* scene) {
    GameObject* ui = GameObject::Create("MiniGameInterface", scene->rootObj->transform());
    ui->transform()->SetLocalPosition({375, 667, 0});

    // Between the coin counter and the option button, and under them.
    Transform* top = Edge("Top", eng::Anchor::UpperCenter, ui->transform());
    eng::Label* counter = Outlined(MakeLabel("CounterText", "0 / 0", 56, {0, -66, 0}, top, 50));
    scene->counterText = counter;
    eng::Label* title = Outlined(MakeLabel("TitleText", "", 44, {0, -150, 0}, top, 50, Color::Bytes(255, 236, 120)));
    scene->titleText = title;

    Transform* bottom = Edge("Bottom", eng::Anchor::LowerCenter, ui->transform());
    GameObject* prompt = GameObject::Create("StartPrompt", bottom);
    prompt->transform()->SetLocalPosition({0, 300, 0});
    MakeSprite("TapToStart", "tap_to_start_English", {0, 0, 0}, prompt->transform(), 55, 0.9f);
    eng::Label* guide = Outlined(MakeLabel("GuideText", "", 40, {0, 90, 0}, prompt->transform(), 55));
    scene->guideText = guide;
    scene->startSprite = prompt;

    GameObject* cont = Button("ContinueButton", "button_continue_English", {0, 150, 0}, bottom, 1.0f, scene,
                              [](game::MiniGameScene& s) { s.ClickContinue(); });
    cont->SetActive(false);
    scene->continueButton = cont;

    // Debug controls, under the coin counter on the left.
    scene->debugButtons.emplace_back(Button("DebugBackButton", "button_return", {-310, -170, 0}, top, 0.6f, scene,
                                            [](game::MiniGameScene& s) { s.ClickDebugButton(); }));
    scene->debugButtons.emplace_back(Button("DebugResultButton", "button_next", {-170, -170, 0}, top, 0.45f, scene,
                                            [](game::MiniGameScene& s) { s.ClickDebugResultButton(); }));
    for (auto& b : scene->debugButtons) b->SetActive(false);

    scene->hideRecordObj = {counter->gameObject(), title->gameObject(), prompt};
}

}  // namespace content::minigame
