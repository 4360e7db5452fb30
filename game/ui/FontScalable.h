// Keeps a text mesh's glyphs one height whatever font size is set: the font
// size is raised to at least 12 and the character size follows as
// 12.8 / font size x fontScale, every frame.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/TextMesh.h"

namespace game {

class FontScalable : public eng::Behaviour {
public:
    float fontScale = 1;
    eng::Ref<eng::TextMesh> tetxMesh;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
