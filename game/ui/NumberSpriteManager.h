// A number (or any short text) drawn with one sprite per character. The
// character sprites are copies of a template sprite, each showing the atlas
// entry named after its character ("7", "+", "%"), laid out from the widget's
// position by the anchor with proportional spacing. A number longer than
// DIGITS_NUM characters is shrunk to the width that many would take.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/SpriteCollection.h"
#include "game/ui/SpriteController.h"

namespace game {

class NumberSpriteManager : public eng::Behaviour {
public:
    enum FONT_TYPE { NORMAL = 0, MAX = 1 };  // MAX passed to SetNumber keeps the font
    enum ANCHOR_TYPE { LEFT = 0, RIGHT = 1, CENTER = 2 };

    // Scene data
    std::vector<std::shared_ptr<eng::SpriteCollection>> mFont;  // by FONT_TYPE
    FONT_TYPE mFontType = NORMAL;
    // The template character; its unscaled width is the nominal character width.
    eng::Ref<SpriteController> mSpritePref;
    ANCHOR_TYPE mAnchorType = LEFT;
    float SIZE = 1.0f;       // default scale
    float STR_SPACE = 0.0f;  // default extra space between characters
    std::string NUM = "0";   // default text
    bool CREATE_FLG = false;  // show NUM at creation
    // The most characters shown at full size; -1 or 0: no limit.
    int DIGITS_NUM = -1;
    eng::Color FONT_COLOR = eng::Color::White();

    // State
    std::vector<eng::Ref<SpriteController>> mSprite;  // one per character, children of the widget
    eng::Vector3 mCalcVector3{0, 0, 0};              // the pen while laying out
    float mStrSpace = 0;
    int mDigitsNum = 0;
    float mFontScale = 1;

    // Shows `_num`: a negative scale or space takes the default, the text "null"
    // takes NUM, MAX keeps the font.
    void SetNumber(const std::string& _num, float _scale = -1, float _strSpace = -1, FONT_TYPE _fontType = MAX);
    void DigitsCorrection(int _digits);
    void SetFont(FONT_TYPE _font);
    void SetAlpha(float _alpha);
    void SetColor(const eng::Color& _color);
    // For a shown character: its transform, the integer its sprite name reads as
    // and its position; otherwise the widget's own transform, 0 and position.
    eng::Transform* GetTransform(int _no);
    int GetNumber(int _no);
    // -1 (or past the end): the midpoint of the first and last shown characters.
    eng::Vector3 GetCenterPos(int _no);
    // Narrows every character, closing them up toward the anchor.
    void SetWidthScale(float _scale);
    // Multiplies the height of character `_no`, or of all with -1.
    void SetHeightScale(float _scale, int _no = -1);
    void SetAnchorType(ANCHOR_TYPE _type) { mAnchorType = _type; }

protected:
    void Start() override;

private:
    SpriteController* Shown(int _no);
    float NominalWidth();
    std::shared_ptr<eng::SpriteCollection> CurrentFont() const;
    // The pen's start for n characters at scale s and spacing `space`.
    eng::Vector3 PenStart(int n, float s, float space);
};

}  // namespace game
