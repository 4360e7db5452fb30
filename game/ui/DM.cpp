/*
 * Runs one message box as a small state machine stepped by Update. OpenDialog turns the caller's
 * list into a table, lays out text, frame and buttons from it, and starts the growth. A press or
 * the back key ends in ClickButton, which only records the choice and starts the shrink; when that
 * is over, Update calls DialogClose, which clears the box and runs the callbacks. Layout depends
 * on the measured text, so the steps in OpenDialog must keep their order.
 */
#include "game/ui/DM.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalCameraManager.h"

namespace game {

namespace {

constexpr float kRefW = 750;
constexpr float kRefH = 1334;

const std::any* Find(const ParamTable& t, const std::string& key) {
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

// Text for the log, and for a key in Hash that is no string. Floats get six decimals, so 1.5 gives
// 1.500000; an unlisted type gives its implementation-defined name.
std::string AnyText(const std::any& v) {
    if (const auto* s = std::any_cast<std::string>(&v)) return *s;
    if (const auto* f = std::any_cast<float>(&v)) return std::to_string(*f);
    if (const auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
    if (const auto* v2 = std::any_cast<eng::Vector2>(&v)) return "(" + std::to_string(v2->x) + ", " + std::to_string(v2->y) + ")";
    if (const auto* v3 = std::any_cast<eng::Vector3>(&v))
        return "(" + std::to_string(v3->x) + ", " + std::to_string(v3->y) + ", " + std::to_string(v3->z) + ")";
    return v.type().name();
}

}  // namespace

// Names the same object and method each time, so that IsActive can compare the current layer with
// the one OpenDialog registered.
SceneManager::LayerClose DM::Layer() const { return SceneManager::LayerClose(const_cast<DM*>(this), &DM::OtherClose); }

ParamTable DM::Hash(const ParamList& args) {
    ParamTable table;
    if (args.size() % 2 != 0) {
        eng::Log::Error("Tween Error: Hash requires an even number of arguments!");
        return table;
    }
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        std::string key;
        if (const auto* s = std::any_cast<std::string>(&args[i])) key = *s;
        else if (const auto* c = std::any_cast<const char*>(&args[i])) key = *c;
        else key = AnyText(args[i]);
        std::any value = args[i + 1];
        // A bare string literal arrives as a pointer; keep the words.
        if (const auto* c = std::any_cast<const char*>(&value)) value = std::string(*c);
        // A key passed twice keeps its last value.
        table[key] = std::move(value);
    }
    return table;
}

// Reports a value of an unexpected type, which is then ignored. At the WARNING level this prints
// nothing.
void DM::TypeError(const std::any& value) {
    if (ShowLog(VERVOSE) || ShowLog(ERROR)) eng::Log::Error("型が違います : " + AnyText(value));
}

bool DM::IsActive() const {
    SceneManager* sm = SceneManager::Instance();
    return mDialog && mDialog->gameObject()->activeSelf() && sm && sm->GetNowLayerCloseCallBack() == Layer();
}

// Must first run before OpenDialog writes to the mesh, or one call's CHAR_SIZE would become the
// default of the later ones.
float DM::GetDefDialogTextSize() {
    if (mDefDialogTextSize <= 0 && mDialogText) mDefDialogTextSize = mDialogText->characterSize();
    return mDefDialogTextSize;
}

void DM::SetFrameScale(float s) {
    if (!mDialog) return;
    eng::Transform* t = mDialog->transform();
    const eng::Vector3 cur = t->LocalScale();
    t->SetLocalScale({s, s, cur.z});
}

void DM::SetFrameShown(bool shown) {
    if (mDialog) mDialog->gameObject()->SetActive(shown);
}

// Size in world scale; the absolute values keep it positive under a mirrored parent.
eng::Vector2 DM::MeasureText() {
    if (!mDialogText) return {0, 0};
    const eng::Vector2 local = mDialogText->TextSize();
    const eng::Vector3 scale = mDialogText->transform()->LossyScale();
    return {local.x * std::fabs(scale.x), local.y * std::fabs(scale.y)};
}

// Sums the advances of the characters the font has; a line break does not restart the sum.
// Advances totalling 300 at character size 2 and world scale 1 give 300 x 2 x 0.1 = 60.
float DM::GetTextMeshWidth(eng::TextMesh* mesh) {
    if (!mesh || !mesh->font()) return 0;
    const auto& font = mesh->font();
    const float size = mesh->EffectiveFontSize();
    float width = 0;
    for (char32_t c : eng::DecodeUtf8(mesh->text())) {
        if (font->HasCharacter(c)) width += font->Advance(c, size);
    }
    return width * mesh->characterSize() * 0.1f * mesh->transform()->LossyScale().x;
}

void DM::OpenDialog(const ParamList& _paramList) {
    if (IsActive()) {
        if (ShowLog(WARNING)) eng::Log::Warning("ダイアログがActive状態");
        return;
    }
    if (SHOW_LOG == VERVOSE) eng::Log::Info("ダイアログを表示する");
    if (mTouchBlock) mTouchBlock->gameObject()->SetActive(true);
    ParamTable hashed = Hash(_paramList);
    mDialogParameter = CleanArgs(hashed);
    // On the first opening only: the frame's scene size must be taken before SetDimensions changes
    // it, as later openings start from it.
    if (!mInitListFlg) {
        mInitListFlg = true;
        mCallBack.clear();
        mBtnText.clear();
        mDialogButton.clear();
        GetDefDialogTextSize();
        if (mDialog) mDefDialogSize = mDialog->Dimensions();
    }
    if (SHOW_LOG == VERVOSE) {
        for (const auto& [k, v] : mDialogParameter)
            eng::Log::Info("mDialogParameter : " + std::to_string(mDialogParameter.size()) + " : Key = " + k +
                           " : Data = " + AnyText(v));
    }
    const ParamTable& p = mDialogParameter;

    // Text and its size.
    std::string text;
    if (const std::any* v = Find(p, PARAM_LIST::DIALOG_TEXT)) {
        if (const auto* s = std::any_cast<std::string>(v)) {
            text = *s;
        } else if (const auto* lines = std::any_cast<std::vector<std::string>>(v)) {
            for (size_t i = 0; i < lines->size(); ++i) text += (i ? "\n" : "") + (*lines)[i];
        } else {
            TypeError(*v);
        }
    }
    // A closing line break adds an empty line below the words; the frame is
    // laid out around what shows.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    float charSize = GetDefDialogTextSize();
    if (const std::any* v = Find(p, PARAM_LIST::CHAR_SIZE)) {
        if (const auto* f = std::any_cast<float>(v)) charSize = *f;
        else TypeError(*v);
    }
    if (mDialogText) {
        mDialogText->SetText(text);
        mDialogText->SetCharacterSize(charSize);
    }

    // Callbacks and button texts.
    mCallBack.clear();
    mBtnText.clear();
    // The type must be exactly Callback or a vector of them; a bare lambda counts as a type error.
    if (const std::any* v = Find(p, PARAM_LIST::CALL_BACK)) {
        if (const auto* cb = std::any_cast<Callback>(v)) mCallBack.push_back(*cb);
        else if (const auto* cbs = std::any_cast<std::vector<Callback>>(v)) mCallBack = *cbs;
        else TypeError(*v);
    }
    if (const std::any* v = Find(p, PARAM_LIST::BUTTON_TEXT)) {
        if (const auto* s = std::any_cast<std::string>(v)) mBtnText.push_back(*s);
        else if (const auto* ss = std::any_cast<std::vector<std::string>>(v)) mBtnText = *ss;
        else TypeError(*v);
    }
    // A button text asks for buttons, and so do two or more callbacks unless NON_BUTTON is
    // present. One callback without a text makes the whole frame the button.
    mIsButtonCreate = !mBtnText.empty() || (mCallBack.size() >= 2 && !Find(p, PARAM_LIST::NON_BUTTON));

    // Position: screen reference coordinates, then local ones, then fractions.
    eng::Vector3 pos{0, 0, 0};
    // Only a float counts: a plain 1.5 or 10 arrives as double or int and is refused, leaving the
    // earlier value in place.
    auto readFloat = [&](const std::string& key, auto&& apply) {
        if (const std::any* v = Find(p, key)) {
            if (const auto* f = std::any_cast<float>(v)) apply(*f);
            else TypeError(*v);
        }
    };
    // True means the key was present, not that it was usable: even a value of the wrong type keeps
    // the single-axis keys from being read.
    auto readVector = [&](const std::string& key, auto&& apply) -> bool {
        const std::any* v = Find(p, key);
        if (!v) return false;
        if (const auto* v3 = std::any_cast<eng::Vector3>(v)) apply(eng::Vector3(*v3), true);
        else if (const auto* v2 = std::any_cast<eng::Vector2>(v)) apply(eng::Vector3(v2->x, v2->y, 0), false);
        else TypeError(*v);
        return true;
    };
    // Half the screen turns corner-based coordinates into centre-based ones: at width 750, x = 375
    // becomes 0.
    const float halfW = static_cast<float>(GlobalCameraManager::GetWidth()) / 2;
    const float halfH = static_cast<float>(GlobalCameraManager::GetHeight()) / 2;
    if (!readVector(PARAM_LIST::POS, [&](eng::Vector3 v, bool hasZ) {
            pos.x = v.x - halfW;
            pos.y = v.y - halfH;
            if (hasZ) pos.z = v.z;
        })) {
        readFloat(PARAM_LIST::POS_X, [&](float f) { pos.x = f - halfW; });
        readFloat(PARAM_LIST::POS_Y, [&](float f) { pos.y = f - halfH; });
        readFloat(PARAM_LIST::POS_Z, [&](float f) { pos.z = f; });
    }
    // Applied after the screen coordinates and replacing them axis by axis; an axis not given
    // keeps its value.
    if (!readVector(PARAM_LIST::POS_L, [&](eng::Vector3 v, bool hasZ) {
            pos.x = v.x;
            pos.y = v.y;
            if (hasZ) pos.z = v.z;
        })) {
        readFloat(PARAM_LIST::POS_X_L, [&](float f) { pos.x = f; });
        readFloat(PARAM_LIST::POS_Y_L, [&](float f) { pos.y = f; });
        readFloat(PARAM_LIST::POS_Z_L, [&](float f) { pos.z = f; });
    }
    // Fractions come last and win: at width 750, 0.5 gives 750 x 0.5 - 375 = 0.
    if (!readVector(PARAM_LIST::POS_WH, [&](eng::Vector3 v, bool) {
            pos.x = kRefW * v.x - halfW;
            pos.y = kRefH * v.y - halfH;
        })) {
        readFloat(PARAM_LIST::POS_W, [&](float f) { pos.x = kRefW * f - halfW; });
        readFloat(PARAM_LIST::POS_H, [&](float f) { pos.y = kRefH * f - halfH; });
    }
    if (mDialog) mDialog->transform()->SetLocalPosition(pos);

    // The whole-frame button stays on the screen centre; the backdrop dims.
    if (eng::BoxCollider* c = mDialogCollider.Get()) c->center = {-pos.x, -pos.y, c->center.z};
    bool backFade = false;
    if (const std::any* v = Find(p, PARAM_LIST::SHOW_BACK_FADE)) {
        if (const auto* b = std::any_cast<bool>(v)) backFade = *b;
        else TypeError(*v);
    }
    if (mTouchBlock) mTouchBlock->SetColorA(backFade ? 100.0f / 255.0f : 0.0f);

    // Measure the text at full size.
    SetFrameScale(1);
    // MeasureText multiplies by world scale, and an earlier shrink leaves the frame at 0, where
    // the text would measure as nothing.
    SetFrameShown(true);
    mDialogTextShowSize = MeasureText();
    SetFrameShown(false);
    if (mDialog) mDialog->SetDimensions(mDefDialogSize);

    // Frame size.
    eng::Vector2 size = mDefDialogSize;
    bool sized = false;
    if (const std::any* v = Find(p, PARAM_LIST::DIALOG_SIZE)) {
        if (const auto* v2 = std::any_cast<eng::Vector2>(v)) size = *v2, sized = true;
        else if (const auto* v3 = std::any_cast<eng::Vector3>(v)) size = {v3->x, v3->y}, sized = true;
        else TypeError(*v);
    }
    if (!sized) {
        bool w = false, h = false;
        readFloat(PARAM_LIST::DIALOG_SIZE_W, [&](float f) { size.x = f, w = true; });
        // Past the border the frame grows with the text and keeps its margin: default 600, border
        // 500 and text 560 give 560 + 100 = 660.
        if (!w && mDialogTextShowSize.x > DIALOG_RESIZE_BODER.x)
            size.x = mDialogTextShowSize.x + (mDefDialogSize.x - DIALOG_RESIZE_BODER.x);
        readFloat(PARAM_LIST::DIALOG_SIZE_H, [&](float f) { size.y = f, h = true; });
        const float under = mIsButtonCreate ? BUTTON_UNDER_SPACE : 0;
        // Buttons lower the limit, here to 200 - 50 = 150. With a default height of 300, a text
        // 180 high then gives 180 + 100 + 2 x 50 = 380; without buttons the frame stays at 300.
        if (!h && mDialogTextShowSize.y > DIALOG_RESIZE_BODER.y - under) {
            size.y = mDialogTextShowSize.y + (mDefDialogSize.y - DIALOG_RESIZE_BODER.y);
            if (mIsButtonCreate) size.y += 2 * BUTTON_UNDER_SPACE;
        }
    }
    if (mDialog) mDialog->SetDimensions(size);

    mButtonCharSize = DMButton::DEF_CHAR_SIZE;
    readFloat(PARAM_LIST::BUTTON_CHAR_SIZE, [&](float f) { mButtonCharSize = f; });

    // Buttons, or a tap anywhere on the frame.
    for (auto& b : mDialogButton)
        if (b) eng::Destroy(b->gameObject());
    mDialogButton.clear();
    if (mIsButtonCreate && mDialogButtonPref && mButtonAnchor) {
        auto* tmpl = mDialogButtonPref->GetComponent<DMButton>();
        const float templateW = tmpl ? tmpl->GetWidth() : 0;
        const float templateH = tmpl ? tmpl->GetSize().y : 0;
        eng::Vector3 anchor = mButtonAnchor->LocalPosition();
        if (text.empty()) {
            anchor.y = 0;
        } else {
            // Keeps BUTTON_UNDER_SPACE free below a centred button: frame 380 and template 80 high
            // give 50 - 190 + 40 = -100.
            anchor.y = BUTTON_UNDER_SPACE - size.y / 2 + templateH / 2;
            if (mDialogText) {
                eng::Vector3 tp = mDialogText->transform()->LocalPosition();
                // Half the text height above the midpoint between button row and frame top: with
                // text 180, frame 380 and anchor -100 that is 90 + 95 - 50 = 135.
                tp.y = mDialogTextShowSize.y / 2 + size.y / 4 + anchor.y / 2;
                mDialogText->transform()->SetLocalPosition(tp);
            }
        }
        mButtonAnchor->SetLocalPosition(anchor);
        const int n = static_cast<int>(mCallBack.size());
        // Callbacks, not texts, set the number of buttons. The squared term widens the spacing as
        // n grows: frame 600, template 200 and n = 2 give (600 + 112) / 3, about 237.
        const float step = (size.x + templateW * 0.14f * static_cast<float>(n * n)) / static_cast<float>(n + 1);
        for (int i = 0; i < n; ++i) {
            eng::GameObject* go = eng::Instantiate(mDialogButtonPref.Get(), mButtonAnchor.Get());
            // DMButton::ClickButton reads the index back out of this name, so prefix and number
            // must stay in this form.
            go->SetName(BUTTON_BASE_NAME + std::to_string(i));
            go->SetActive(true);
            go->transform()->SetLocalPosition({step * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f), 0, 0});
            go->transform()->SetLocalScale(mDialogButtonPref->transform()->LocalScale());
            std::string label = i < static_cast<int>(mBtnText.size()) ? mBtnText[i] : (i == 0 ? "はい" : "いいえ");
            if (auto* b = go->GetComponent<DMButton>()) {
                b->SetButtonData(label, mButtonCharSize, [self = eng::Ref<DM>(this)](int no) {
                    DM* dm = self.Get();
                    return dm && dm->ClickButton(no);
                });
                mDialogButton.push_back(b);
            }
        }
        // DialogClose reads this flag to choose between the pressed button's callback and the
        // whole list.
        if (mDialogWholeButton) mDialogWholeButton->SetEnabled(false);
    } else {
        if (mDialogText) {
            eng::Vector3 tp = mDialogText->transform()->LocalPosition();
            tp.y = mDialogTextShowSize.y / 2;
            mDialogText->transform()->SetLocalPosition(tp);
        }
        if (mDialogWholeButton) mDialogWholeButton->SetEnabled(true);
    }

    // Scaled to nothing before it is shown, so the finished frame does not flash at full size.
    SetFrameScale(0);
    SetFrameShown(true);
    mDialogState = EXPAND;
    mScalingTime = 0;
    if (SceneManager* sm = SceneManager::Instance()) sm->AddNowLayerCloseCallBack(Layer());
}

// Takes one press per opening: the state leaves EXPAND or OPEN here, so a second press gets false.
// The callback waits for the end of the shrink.
bool DM::ClickButton(int _no) {
    if (SHOW_LOG == VERVOSE) eng::Log::Info("ボタンを押したとき");
    if (mDialogState != EXPAND && mDialogState != OPEN) return false;
    if (SHOW_LOG == VERVOSE) eng::Log::Info("ボタンを押したときの処理");
    mClickButtonNo = _no;
    mDialogState = DEDUCTION;
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    return true;
}

void DM::OtherClose(SceneManager::LayerCloseType _closeType) {
    eng::Log::Info(std::string("OtherClose : ") + SceneManager::LayerCloseTypeName(_closeType));
    switch (_closeType) {
        case SceneManager::CHANGE_SCENE: DialogClose(SceneManager::CHANGE_SCENE); break;
        case SceneManager::BACK_KEY: {
            const int n = static_cast<int>(mCallBack.size());
            // The back key answers with the last button, the "no" of a yes/no pair; with fewer
            // than two callbacks it sends 0.
            ClickButton(n < 2 ? 0 : n - 1);
            break;
        }
        case SceneManager::NORMAL: break;
    }
}

void DM::DialogClose(SceneManager::LayerCloseType _closeType) {
    if (SHOW_LOG == VERVOSE) {
        eng::Log::Info("ダイアログを閉じる");
        eng::Log::Info("DialogState : " + std::to_string(static_cast<int>(mDialogState)));
    }
    SetFrameShown(false);
    if (mTouchBlock) mTouchBlock->gameObject()->SetActive(false);
    for (auto it = mDialogButton.rbegin(); it != mDialogButton.rend(); ++it)
        if (*it) eng::Destroy((*it)->gameObject());
    mDialogButton.clear();
    // A scene change drops the callbacks and does not call CloseComplete.
    if (_closeType == SceneManager::CHANGE_SCENE) {
        mDialogState = CLOSE;
        return;
    }
    if (SceneManager* sm = SceneManager::Instance()) sm->CloseComplete();
    // Copies: a callback may open the next dialog.
    const std::vector<Callback> callbacks = mCallBack;
    // Read before the callbacks run, since opening the next dialog can switch this button.
    const bool whole = mDialogWholeButton && mDialogWholeButton->enabled();
    if (whole) {
        for (const auto& cb : callbacks)
            if (cb) cb();
    } else if (mClickButtonNo >= 0 && mClickButtonNo < static_cast<int>(callbacks.size())) {
        if (callbacks[mClickButtonNo]) callbacks[mClickButtonNo]();
    }
}

void DM::Update() {
    const float T = SCALING_TIME;
    const float dt = eng::Time::UnscaledDeltaTime();
    if (mDialogState == EXPAND) {
        mScalingTime += dt;
        if (mScalingTime >= T) {
            SetFrameScale(1);
            mScalingTime = 0;
            mDialogState = OPEN;
            SetFrameShown(false);
            SetFrameShown(true);
        } else {
            // Back easing passes 1 before it settles: at half time u = -0.5 and the scale is 0.25
            // x 0.35079 + 1, about 1.088.
            const float u = mScalingTime / T - 1;
            SetFrameScale(u * u * (2.70158f * u + 1.70158f) + 1);
        }
    } else if (mDialogState == DEDUCTION) {
        mScalingTime += dt;
        if (mScalingTime >= T) {
            SetFrameScale(0);
            // Must come before DialogClose: a callback may open the next dialog, and a later
            // assignment would overwrite its EXPAND.
            mDialogState = CLOSE;
            DialogClose(SceneManager::NORMAL);
        } else {
            // The growth curve run backwards, again about 1.088 at half time.
            const float a = mScalingTime / T;
            SetFrameScale(1 - a * a * (2.70158f * a - 1.70158f));
        }
    }
}

bool DM::OnMessage(std::string_view name) {
    if (name != CLICK_DIALOG_MESSAGE) return false;
    ClickDialogButton();
    return true;
}

}  // namespace game
