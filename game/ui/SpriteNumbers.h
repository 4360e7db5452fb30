// A number drawn in a fixed row of digit sprites placed in the scene: element 0
// is the ones place, 1 the tens, and so on. Each shown place takes the sprite
// "number_" plus its digit; a negative number gets the minus sprite in front,
// higher places show "0" with zero filling, and the row and two companion
// objects slide so that the number stays aligned. Values beyond what the row
// can show are clamped to its largest (999 for three places).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ui/SpriteController.h"

namespace game {

class SpriteNumbers : public eng::Behaviour {
public:
    enum VERTICAL_CENTER { RIGHT = 0, CENTER = 1, LEFT = 2 };

    // Scene data
    std::vector<eng::Ref<SpriteController>> arraySpriteNumber;  // [0] the ones place
    eng::Ref<eng::Transform> root;                              // carries the row
    VERTICAL_CENTER center = RIGHT;
    float numberSpace = 0;  // distance between digit places
    eng::Ref<eng::Transform> objLeftAlign;
    eng::Ref<eng::Transform> objRightAlign;
    std::string resSpriteName = "number_";
    std::string resMinusSpriteName = "number_minus";
    bool isZeroFill = false;
    eng::Ref<eng::Transform> startPosObj;  // scene value; nothing reads it

    // State
    float defaultPosX = 0;
    float leftAlign = 0, rightAlign = 0;
    int length = 0;  // characters of the last number, the minus sign included
    int max = 0;     // the largest value the row can show
    bool isInit = false;
    eng::Color workColor = eng::Color::White();

    void Set(int _num);
    void SetAlpha(float _alpha);
    void SetColor(const eng::Color& _color);
    int NumLength() const { return length; }
    float NumSpace() const { return numberSpace; }
    const std::string& SpriteName() const { return resSpriteName; }
    const std::vector<eng::Ref<SpriteController>>& GetArraySpriteNumbers() const { return arraySpriteNumber; }

protected:
    void Awake() override { Init(); }

private:
    void Init();
};

}  // namespace game
