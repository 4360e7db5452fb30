// Small builders for interface pieces in scene data: a sprite, a nine-slice
// frame, a label, a button, each placed under a parent in interface units
// (750 x 1334 reference, origin lower left; children relative to their parent).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCollection.h"
#include "engine/ui/TextMesh.h"

namespace game {
class SpriteButtonController;
class SpriteController;
class SlicedSpriteController;
}  // namespace game

namespace content::ui {

// The reference screen's centre, where most screens hang their interface.
inline constexpr eng::Vector3 kScreenCentre{375, 667, 0};

// Starts decoding, in the background, the atlases the first screens draw
// (while the game decodes ahead; see eng::Texture2D::SetDecodeAhead).
void DecodeStartAtlases();
// The atlas that holds a sprite of that name (names are unique across atlases),
// or null (logged by AtlasOf, not by FindAtlasOf).
std::shared_ptr<eng::SpriteCollection> AtlasOf(const std::string& sprite);
std::shared_ptr<eng::SpriteCollection> FindAtlasOf(const std::string& sprite);

eng::Sprite* MakeSprite(const char* name, const std::string& sprite, eng::Vector3 pos, eng::Transform* parent,
                        int order, float scale = 1.0f);
eng::SlicedSprite* MakeSliced(const char* name, const std::string& sprite, eng::Vector2 size, eng::Vector3 pos,
                              eng::Transform* parent, int order);
eng::Label* MakeLabel(const char* name, const std::string& text, int size, eng::Vector3 pos, eng::Transform* parent,
                      int order, eng::Color color = eng::Color::White());
eng::TextMesh* MakeTextMesh(const char* name, const std::string& text, int fontSize, eng::Vector3 pos,
                            eng::Transform* parent, int order, eng::Color color);
// A full-screen tinted quad (fades, backdrops, touch blockers), and the size of
// its collider when it also catches taps: more than any screen shape shows.
eng::SlicedSprite* MakeCover(const char* name, eng::Color color, eng::Transform* parent, int order);
inline constexpr float kCoverSize = 8000;

// A group that keeps to the top or the bottom edge of the screen. Its children
// are placed as under a group at the reference centre (375, 667): on a 750 x 1334
// screen nothing moves, on a taller one they move with their edge, on a wider
// one they stay centred. `z` is the group's depth in its parent.
enum class ScreenEdge { Top, Bottom };
eng::Transform* MakeEdgeGroup(const char* name, ScreenEdge edge, eng::Transform* parent, float z = 0);
// Keeps one object where it is on a 750 x 1334 screen relative to that edge.
void KeepToEdge(eng::GameObject* go, ScreenEdge edge);

// A button on a plain sprite, with its wrapper; `onClick` may be empty.
game::SpriteButtonController* MakeButton(const char* name, const std::string& sprite, eng::Vector3 pos,
                                         eng::Transform* parent, int order, std::function<void()> onClick,
                                         float scale = 1.0f);

// A button of a screen: its click calls `call(screen)` while the screen exists.
template <class Screen, class F>
game::SpriteButtonController* MakeScreenButton(const char* name, const std::string& sprite, eng::Vector3 pos,
                                               eng::Transform* parent, int order, float scale, Screen* screen, F call) {
    eng::Ref<Screen> self = screen;
    return MakeButton(
        name, sprite, pos, parent, order,
        [self, call] {
            if (Screen* s = self.Get()) call(*s);
        },
        scale);
}

}  // namespace content::ui
