// Switches a text mesh's text and character size to their English forms each
// time the object is enabled; the defaults are what the mesh showed when the
// controller first looked at it.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/TextMesh.h"

namespace game {

class LabelController : public eng::Behaviour {
public:
    eng::Ref<eng::TextMesh> textMesh;
    std::string ENGLISH_TEXT;
    float ENGLISH_SIZE = -1;  // negative: keep the default size
    std::string textDef;
    float sizeDef = 0;
    bool IS_ENGLISH_CHANGE = false;  // scene data; not read

    // The text mesh of this object, looked up once; the first lookup records
    // the defaults.
    eng::TextMesh* Instance();
    std::string Text();
    void SetText(const std::string& text);

protected:
    void OnEnable() override;

private:
    bool looked_ = false;
};

}  // namespace game
