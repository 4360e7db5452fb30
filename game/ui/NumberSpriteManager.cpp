/*
 * Lays out a string as a row of sprites and keeps those sprites for the next string. SetNumber
 * resolves the defaults, prepares the pool in mSprite, then walks a pen from PenStart, placing and
 * scaling each character, and finally lets DigitsCorrection shrink a row that is too long. The
 * pool never shrinks: surplus sprites stay in it hidden, which is why the readers go through
 * Shown. The width and height methods multiply the current scales, so they work on a row that is
 * already laid out.
 */
#include "game/ui/NumberSpriteManager.h"

#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Utf8.h"

namespace game {

namespace {

// The text's characters, each as its own UTF-8 string.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (char32_t c : eng::DecodeUtf8(text)) {
        std::string one;
        eng::AppendUtf8(one, c);
        out.push_back(std::move(one));
    }
    return out;
}

// Undoes the last uniform scaling: x becomes 1, y keeps its proportion.
void NormaliseScale(SpriteController& s) {
    const eng::Vector2 sc = s.Scale();
    // A scale of (2, 3) becomes (1, 1.5); a zero width is left alone because it has no proportion
    // to keep.
    if (sc.x != 0) s.SetScale(eng::Vector2(1.0f, sc.y / sc.x));
}

}  // namespace

void NumberSpriteManager::Start() {
    if (CREATE_FLG) SetNumber("null", -1, -1, MAX);
}

// Null when mFontType has no entry in mFont; callers then leave the sprites' atlas entries as they
// are.
std::shared_ptr<eng::SpriteCollection> NumberSpriteManager::CurrentFont() const {
    const size_t i = static_cast<size_t>(mFontType);
    return i < mFont.size() ? mFont[i] : nullptr;
}

// Divides the template's own scale out of its size: 40 wide at scale 2 gives 20. With a zero scale
// the size is returned undivided.
float NumberSpriteManager::NominalWidth() {
    SpriteController* pref = mSpritePref.Get();
    if (!pref) return 0;
    const float sx = pref->ScaleX();
    return sx != 0 ? pref->GetSize().x / sx : pref->GetSize().x;
}

// Returns the centre of the first character. For 3 characters of width 20 at scale 1 and spacing 2
// the step is 22: LEFT starts at +10, CENTER at -22 and RIGHT at -56. RIGHT counts a space after
// the last character too, so the row ends 2 short of the widget.
eng::Vector3 NumberSpriteManager::PenStart(int n, float s, float space) {
    eng::Vector3 pen = transform()->Position();
    const float w = NominalWidth();
    const float step = space + s * w;
    switch (mAnchorType) {
        case CENTER: pen.x -= step * static_cast<float>(n - 1) / 2; break;
        case RIGHT: pen.x -= step * static_cast<float>(n) - s * w / 2; break;
        case LEFT: pen.x += s * w / 2; break;
    }
    return pen;
}

void NumberSpriteManager::SetNumber(const std::string& _num, float _scale, float _strSpace, FONT_TYPE _fontType) {
    const std::string text = _num == "null" ? NUM : _num;
    const float s = _scale < 0 ? SIZE : _scale;
    mStrSpace = _strSpace < 0 ? STR_SPACE : _strSpace;
    if (_fontType != MAX) mFontType = _fontType;
    const std::vector<std::string> chars = Characters(text);
    const int n = static_cast<int>(chars.size());

    // Too few sprites means all are destroyed and the row is built anew. Otherwise all are hidden
    // first and the loop below shows only the ones it needs.
    if (mSprite.size() < chars.size()) {
        for (auto& c : mSprite)
            if (c) eng::Destroy(c->gameObject());
        mSprite.assign(chars.size(), {});
    } else {
        for (auto& c : mSprite) {
            if (!c) continue;
            c->gameObject()->SetActive(false);
            // The layout multiplies the scale a sprite already has, so without this step every new
            // number would compound the previous one's scale.
            NormaliseScale(*c);
        }
    }

    mCalcVector3 = PenStart(n, s, mStrSpace);
    const auto font = CurrentFont();
    for (int i = 0; i < n; ++i) {
        SpriteController* c = mSprite[i].Get();
        if (c) {
            c->transform()->SetPosition(mCalcVector3);
            c->gameObject()->SetActive(true);
        } else if (SpriteController* pref = mSpritePref.Get()) {
            if (font && pref->Sprite()) pref->Sprite()->SetSprite(font, chars[i]);
            eng::GameObject* copy = eng::Instantiate(pref->gameObject(), mCalcVector3, eng::Quaternion(1, 0, 0, 0),
                                                     transform());
            copy->SetActive(true);
            c = copy->GetComponent<SpriteController>();
            // Only new copies take FONT_COLOR; reused sprites keep what SetColor or SetAlpha gave
            // them.
            if (c) c->SetColor(FONT_COLOR);
            mSprite[i] = c;
        }
        // A character without a sprite does not move the pen, so the next one takes its place.
        if (!c) continue;
        if (font && c->Sprite()) c->Sprite()->SetSprite(font, chars[i]);
        c->mTextureName = chars[i];
        const eng::Vector2 sc = c->Scale();
        c->SetScale(eng::Vector2(sc.x * s, sc.y * s));
        // The pen advances by the width actually drawn, while PenStart reckons with the nominal
        // one, so centring is exact only when the characters match the template's width.
        mCalcVector3.x += c->GetSize().x + mStrSpace;
    }
    mDigitsNum = n;
    mFontScale = s;
    // Comes last because it needs the count, scale and spacing just stored, and it lays out the
    // sprites again.
    if (DIGITS_NUM > 0) DigitsCorrection(DIGITS_NUM);
}

// Scales size and spacing by the same ratio, so the row takes the nominal width of `_digits`
// characters: 6 characters with a limit of 4 turn scale 1.5 and spacing 3 into 1 and 2. The
// results are stored back, so a second call without SetNumber shrinks the row further.
void NumberSpriteManager::DigitsCorrection(int _digits) {
    if (_digits >= mDigitsNum || mDigitsNum <= 0) return;
    const float r = static_cast<float>(_digits) / static_cast<float>(mDigitsNum);
    mFontScale *= r;
    mStrSpace *= r;
    mCalcVector3 = PenStart(mDigitsNum, mFontScale, mStrSpace);
    for (int i = 0; i < mDigitsNum && i < static_cast<int>(mSprite.size()); ++i) {
        SpriteController* c = mSprite[i].Get();
        if (!c) continue;
        c->transform()->SetPosition(mCalcVector3);
        // The sprites already carry the scale from SetNumber, which has to go before the reduced
        // one is applied.
        NormaliseScale(*c);
        const eng::Vector2 sc = c->Scale();
        c->SetScale(eng::Vector2(sc.x * mFontScale, sc.y * mFontScale));
        mCalcVector3.x += c->GetSize().x + mStrSpace;
    }
}

// Looks up each sprite's current entry name in the new font, so the characters stay the same.
// Positions are not redone, so a font of other widths needs another SetNumber.
void NumberSpriteManager::SetFont(FONT_TYPE _font) {
    if (_font == MAX) return;
    mFontType = _font;
    const auto font = CurrentFont();
    if (!font) return;
    for (auto& c : mSprite) {
        if (!c || !c->Sprite()) continue;
        const std::string name = c->Sprite()->SpriteName();
        c->Sprite()->SetSprite(font, name);
    }
}

// Hidden pool sprites are changed too, so they match when a longer number brings them back.
void NumberSpriteManager::SetAlpha(float _alpha) {
    for (auto& c : mSprite)
        if (c) c->SetColorA(_alpha);
}

void NumberSpriteManager::SetColor(const eng::Color& _color) {
    for (auto& c : mSprite)
        if (c) c->SetColor(_color);
}

// Treats a hidden leftover from a longer number like an index out of range.
SpriteController* NumberSpriteManager::Shown(int _no) {
    if (_no < 0 || _no >= static_cast<int>(mSprite.size())) return nullptr;
    SpriteController* c = mSprite[_no].Get();
    return c && c->gameObject()->activeSelf() ? c : nullptr;
}

eng::Transform* NumberSpriteManager::GetTransform(int _no) {
    SpriteController* c = Shown(_no);
    return c ? c->transform() : transform();
}

// A name that does not start with a number, such as "+", leaves v at 0, so 0 does not prove that a
// zero is shown.
int NumberSpriteManager::GetNumber(int _no) {
    SpriteController* c = Shown(_no);
    if (!c || !c->Sprite()) return 0;
    const std::string name = c->Sprite()->SpriteName();
    int v = 0;
    std::from_chars(name.data(), name.data() + name.size(), v);
    return v;
}

// Without a valid index, first and last shown characters at x 10 and 50 give 30; with none shown
// it is the widget's position.
eng::Vector3 NumberSpriteManager::GetCenterPos(int _no) {
    if (SpriteController* c = Shown(_no)) return c->transform()->Position();
    SpriteController* first = nullptr;
    SpriteController* last = nullptr;
    for (int i = 0; i < static_cast<int>(mSprite.size()); ++i) {
        if (SpriteController* c = Shown(i)) {
            if (!first) first = c;
            last = c;
        }
    }
    if (!first) return transform()->Position();
    return (first->transform()->Position() + last->transform()->Position()) * 0.5f;
}

// Each character moves by the width its neighbours lose between it and the anchor. If each loses
// 10, LEFT shifts by 0, -10, -20; CENTER shifts four characters by 15, 5, -5, -15 and five by 20,
// 10, 0, -10, -20. Repeated calls narrow the row further.
void NumberSpriteManager::SetWidthScale(float _scale) {
    const int n = std::min(mDigitsNum, static_cast<int>(mSprite.size()));
    const float half = static_cast<float>(n / 2);
    for (int i = 0; i < n; ++i) {
        SpriteController* c = mSprite[i].Get();
        if (!c) continue;
        // Measured before the scale changes below; afterwards the size would already be the
        // narrowed one.
        const float lost = c->GetSize().x * (1 - _scale);
        const float fi = static_cast<float>(i);
        float dx = 0;
        switch (mAnchorType) {
            case LEFT: dx = -lost * fi; break;
            case RIGHT: dx = lost * static_cast<float>(n - 1 - i); break;
            case CENTER:
                if (n % 2 == 0)
                    dx = i < n / 2 ? lost * (half - fi - 0.5f) : -lost * (fi - half + 0.5f);
                else if (i != n / 2)
                    dx = i < n / 2 ? lost * (half - fi) : -lost * (fi - half);
                break;
        }
        eng::Vector3 p = c->transform()->LocalPosition();
        p.x += dx;
        c->transform()->SetLocalPosition(p);
        c->SetScaleX(c->ScaleX() * _scale);
    }
}

// Hidden sprites are scaled too, and calls multiply: 0.5 twice leaves a quarter of the height.
void NumberSpriteManager::SetHeightScale(float _scale, int _no) {
    for (int i = 0; i < static_cast<int>(mSprite.size()); ++i) {
        if (_no != -1 && i != _no) continue;
        if (SpriteController* c = mSprite[i].Get()) c->SetScaleY(c->ScaleY() * _scale);
    }
}

}  // namespace game
