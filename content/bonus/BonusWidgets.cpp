/*
 * Builds the hidden window, the outlined label and the coin burst that the bonus screens are made
 * from. A caller of MakeWindow fills the returned panel and keeps the root to show or hide the
 * whole window. Panel contents should use orders above kPanelOrder + 2, or share it, to draw over
 * the frame and header.
 */
#include "content/bonus/BonusWidgets.h"

#include <cmath>

#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/rewards/GiftCoinAnimation.h"

namespace content::bonus {

using eng::Color;
using eng::GameObject;
using namespace content::ui;

namespace {
const Color kOutline = Color::Bytes(40, 44, 70);
constexpr int kBurstCoins = 16;
}  // namespace

eng::Label* MakeOutlinedLabel(const char* name, const std::string& text, int size, eng::Vector3 pos,
                              eng::Transform* parent, int order, Color color) {
    eng::Label* l = MakeLabel(name, text, size, pos, parent, order, color);
    l->SetEffect(eng::Label::Effect::Outline, kOutline, {3, 3});
    return l;
}

Window MakeWindow(const char* name, eng::Transform* parent, eng::Vector2 panelSize, const char* title) {
    Window w;
    w.root = GameObject::Create(name, parent);
    w.root->transform()->SetLocalPosition({375, 667, -20});
    eng::SlicedSprite* backdrop = MakeCover("Backdrop", Color(0.04f, 0.05f, 0.12f, 0.6f), w.root->transform(),
                                            kBackdropOrder);
    // The collider is as large as the cover, so taps beside the panel land here and not on what
    // lies behind.
    backdrop->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    GameObject* panel = GameObject::Create("Panel", w.root->transform());
    panel->transform()->SetLocalPosition({0, 0, -1});
    w.panel = panel->transform();
    MakeSliced("Frame", "panel", panelSize, {0, 0, 0}, w.panel, kPanelOrder);
    // Measured from the panel's centre: a panel 1020 high has its top at 510, which puts the
    // header's centre at 500.
    const float top = panelSize.y * 0.5f;
    MakeSliced("Header", "panel_blue", {panelSize.x - 120, 104}, {0, top - 10, -1}, w.panel, kPanelOrder + 1);
    MakeOutlinedLabel("Title", title, 54, {0, top - 6, -2}, w.panel, kPanelOrder + 2);
    w.root->SetActive(false);
    return w;
}

GameObject* MakeCoinBurstPrefab(const char* name) {
    GameObject* prefab = GameObject::CreatePrefab(name);
    auto* anim = prefab->AddComponent<game::GiftCoinAnimation>();
    for (int i = 0; i < kBurstCoins; ++i) {
        // Two rings: the first eight coins close in, the rest further out.
        const bool inner = i < 8;
        // Coins in a ring are 45 degrees apart. The half step turns the outer ring by 22.5
        // degrees, so coin 8 sits between the directions of coins 0 and 1.
        const float a = (inner ? i : i - 8 + 0.5f) * 2.0f * 3.14159265f / 8;
        const float r = inner ? 70.0f : 125.0f;
        eng::Sprite* coin = MakeSprite("Coin", "icon_coin", {0, 0, -static_cast<float>(i) * 0.01f}, prefab->transform(),
                                       kCoinOrder + i, 0.55f);
        coin->gameObject()->SetActive(false);
        anim->coinList.emplace_back(coin->gameObject());
        GameObject* spot = GameObject::Create("CoinSpot", prefab->transform());
        spot->transform()->SetLocalPosition({std::cos(a) * r, std::sin(a) * r, 0});
        // Coin and spot are added in the same pass, so index i in one list belongs to index i in
        // the other.
        anim->coinListAnchor.emplace_back(spot);
    }
    return prefab;
}


}  // namespace content::bonus
