/*
 * Turns an integer into sprite names for a row of digits and shifts the row to suit its length.
 * Init records the resting positions once and Set works out every shift from those, so repeated
 * calls do not add up. Set calls Init itself and can therefore run before Awake.
 */
#include "game/ui/SpriteNumbers.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/scene/GameObject.h"

namespace game {

namespace {

void SetLocalX(eng::Transform* t, float x) {
    if (!t) return;
    eng::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

}  // namespace

void SpriteNumbers::Init() {
    // A second reading would take positions already shifted by Set for the resting ones.
    if (isInit) return;
    isInit = true;
    if (root) defaultPosX = root->LocalPosition().x;
    // 9 + 90 + 900 + ... one term per place, kept within an int.
    long long m = 0, place = 9;
    // Three places give 9 + 90 + 900 = 999. The tenth place passes INT_MAX, which ends the loop
    // and caps max.
    for (size_t i = 0; i < arraySpriteNumber.size() && m < INT_MAX; ++i, place *= 10) m += place;
    max = static_cast<int>(m < INT_MAX ? m : INT_MAX);
    if (objLeftAlign) leftAlign = objLeftAlign->LocalPosition().x;
    if (objRightAlign) rightAlign = objRightAlign->LocalPosition().x;
}

void SpriteNumbers::Set(int _num) {
    Init();
    length = static_cast<int>(std::to_string(_num).size());
    // Widened first, because the magnitude of INT_MIN does not fit in an int.
    long long value = std::llabs(static_cast<long long>(_num));
    if (value > max) value = max;
    for (int i = 0; i < static_cast<int>(arraySpriteNumber.size()); ++i) {
        SpriteController* digit = arraySpriteNumber[i].Get();
        if (!digit) continue;
        if (i < length) {
            digit->gameObject()->SetActive(true);
            // The minus takes the highest used place: for -45 the length is 3, places 0 and 1 show
            // 5 and 4, and place 2 shows the sign.
            if (_num < 0 && i == length - 1) {
                digit->SetTextureName(resMinusSpriteName);
            } else {
                digit->SetTextureName(resSpriteName + std::to_string(value % 10));
                value /= 10;
            }
        } else if (isZeroFill) {
            digit->gameObject()->SetActive(true);
            digit->SetTextureName(resSpriteName + "0");
        } else {
            digit->gameObject()->SetActive(false);
        }
    }
    const float spread = numberSpace * static_cast<float>(length - 1);
    switch (center) {
        case LEFT: SetLocalX(root.Get(), defaultPosX + spread); break;
        case CENTER: SetLocalX(root.Get(), defaultPosX + spread / 2); break;
        case RIGHT: SetLocalX(root.Get(), defaultPosX); break;
    }
    // With -45 and a spacing of 20 the spread is 40, so CENTER moves the row by 20 and each
    // companion outward by 20.
    const float d = center == CENTER ? spread / 2 : spread;
    SetLocalX(objLeftAlign.Get(), leftAlign - d);
    SetLocalX(objRightAlign.Get(), rightAlign + d);
}

void SpriteNumbers::SetAlpha(float _alpha) {
    for (auto& d : arraySpriteNumber) {
        if (!d) continue;
        workColor = d->Color();
        workColor.a = _alpha;
        d->SetColor(workColor);
    }
}

void SpriteNumbers::SetColor(const eng::Color& _color) {
    for (auto& d : arraySpriteNumber)
        if (d) d->SetColor(_color);
}

}  // namespace game
