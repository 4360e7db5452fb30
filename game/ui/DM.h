// The message box: one dialog whose text, size, position, buttons and callbacks
// are given per call as alternating keys and values. It sizes its nine-slice
// frame to the text, makes one button per callback, grows open and shrinks shut
// with back-eased scaling on real time, and runs the pressed button's callback
// once it has closed.
//
//   DM::Instance()->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, std::string("Saved."),
//                               DM::PARAM_LIST::CALL_BACK, DM::Callback([] { ... })});
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIButton.h"
#include "game/core/SingletonCustom.h"
#include "game/core/cTween.h"
#include "game/flow/SceneManager.h"
#include "game/ui/DMButton.h"
#include "game/ui/SpriteController.h"

namespace game {

// Holds both the scene references and the running state of the one box. Each accepted OpenDialog
// works out the layout anew, while the default text size and frame size are taken once and kept.
class DM : public SingletonCustom<DM>, public eng::MessageReceiver {
public:
    // A box goes through EXPAND, OPEN, DEDUCTION and CLOSE; a press during EXPAND skips OPEN. It
    // begins in CLOSE, and presses are taken only in EXPAND and OPEN.
    enum DIALOG_STATE { NON = 0, EXPAND = 1, OPEN = 2, DEDUCTION = 3, CLOSE = 4 };
    // Not a rising threshold: as ShowLog reads it, VERVOSE admits each kind and the others only
    // their own, so WARNING does not include ERROR.
    enum SHOW_LOG_TYPE { VERVOSE = 0, WARNING = 1, ERROR = 2, NONE = 3 };
    using Callback = std::function<void()>;
    using ParamList = std::vector<std::any>;

    // Values are matched by exact type: numbers as float, SHOW_BACK_FADE as bool, sizes and
    // positions as eng::Vector2 or eng::Vector3, callbacks as Callback. When a combined key such
    // as POS is given, its single-axis keys are not read.
    struct PARAM_LIST {
        static inline const std::string DIALOG_TEXT = "dialog_text";
        static inline const std::string CALL_BACK = "call_back";
        static inline const std::string BUTTON_TEXT = "button_text";
        static inline const std::string CHAR_SIZE = "char_size";
        static inline const std::string POS = "pos";
        static inline const std::string POS_X = "pos_x";
        static inline const std::string POS_Y = "pos_y";
        static inline const std::string POS_Z = "pos_z";
        static inline const std::string POS_L = "pos_l";
        static inline const std::string POS_X_L = "pos_x_l";
        static inline const std::string POS_Y_L = "pos_y_l";
        static inline const std::string POS_Z_L = "pos_z_l";
        static inline const std::string POS_WH = "pos_wh";
        static inline const std::string POS_W = "pos_w";
        static inline const std::string POS_H = "pos_h";
        static inline const std::string DIALOG_SIZE = "dialog_size";
        static inline const std::string DIALOG_SIZE_W = "dialog_size_w";
        static inline const std::string DIALOG_SIZE_H = "dialog_size_h";
        static inline const std::string SHOW_BACK_FADE = "show_back_fade";
        static inline const std::string NON_BUTTON = "non_button";
        static inline const std::string BUTTON_CHAR_SIZE = "button_char_size";
        static inline const std::string CREATE_BUTTON = "create_button";
        static inline const std::string FROME_POS = "frome_pos";
        static inline const std::string FROME_POS_X = "frome_pos";
        static inline const std::string FROME_POS_Y = "frome_pos";
        static inline const std::string FROME_POS_Z = "frome_pos";
    };

    // DMButton compares names with its own copy of this prefix, so both must change together.
    static inline const std::string BUTTON_BASE_NAME = "DialogButton";
    static inline const std::string CLICK_DIALOG_MESSAGE = "ClickDialogButton";

    // Scene data
    SHOW_LOG_TYPE SHOW_LOG = WARNING;
    eng::Ref<SlicedSpriteController> mDialog;
    eng::Ref<eng::TextMesh> mDialogText;
    eng::Ref<eng::UIButton> mDialogWholeButton;
    eng::Ref<eng::BoxCollider> mDialogCollider;
    eng::Ref<SpriteController> mTouchBlock;
    eng::Ref<eng::GameObject> mDialogButtonPref;
    eng::Ref<eng::Transform> mButtonAnchor;
    // Duration of the growth and of the shrink alike; at 0 the first Update finishes the step
    // before anything is divided by it.
    float SCALING_TIME = 0.5f;
    float BUTTON_UNDER_SPACE = 50;
    // Text up to this size leaves the frame at its default: x limits the width and y the height,
    // the latter less BUTTON_UNDER_SPACE when there are buttons. The layout does not read z.
    eng::Vector3 DIALOG_RESIZE_BODER{500, 200, 0};

    DIALOG_STATE mDialogState = CLOSE;
    // Shared by growth and shrink; set to 0 on opening and again when the growth completes, so a
    // shrink from OPEN starts at full size.
    float mScalingTime = 0;
    float mDefDialogTextSize = 0;
    eng::Vector2 mDefDialogSize{0, 0};
    eng::Vector2 mDialogTextShowSize{0, 0};
    std::vector<eng::Ref<DMButton>> mDialogButton;
    std::vector<Callback> mCallBack;
    std::vector<std::string> mBtnText;
    // When the box has buttons, DialogClose uses this as an index into mCallBack; a number outside
    // the list runs nothing.
    int mClickButtonNo = 0;
    float mButtonCharSize = 0;
    bool mIsButtonCreate = false;
    ParamTable mDialogParameter;
    bool mInitListFlg = false;

    void OpenDialog(const ParamList& _paramList);
    bool ClickButton(int _no);
    // A tap on the frame is sent as index 0, yet with the whole-frame button enabled DialogClose
    // runs the entire callback list.
    void ClickDialogButton() { ClickButton(0); }
    void OtherClose(SceneManager::LayerCloseType _closeType);
    void DialogClose(SceneManager::LayerCloseType _closeType);
    // Turns false at the press, while IsActive can stay true until the shrink has ended.
    bool IsOpen() const { return mDialogState == EXPAND || mDialogState == OPEN; }
    bool IsActive() const;
    float GetDefDialogTextSize();

    // Alternating keys and values into a table; an odd count logs an error and
    // gives an empty table.
    static ParamTable Hash(const ParamList& args);
    static ParamTable CleanArgs(ParamTable& args) { return cTween::CleanArgs(args); }
    static const std::vector<Callback>& List(const std::vector<Callback>& _methodList) { return _methodList; }
    static const std::vector<std::string>& List(const std::vector<std::string>& _strList) { return _strList; }
    static float GetTextMeshWidth(eng::TextMesh* mesh);
    static float easeOutBack(float start, float end, float value) { return cTween::easeOutBack(start, end, value); }
    static float easeInBack(float start, float end, float value) { return cTween::easeInBack(start, end, value); }

    bool OnMessage(std::string_view name) override;

protected:
    void Update() override;

private:
    SceneManager::LayerClose Layer() const;
    bool ShowLog(SHOW_LOG_TYPE t) const { return SHOW_LOG == VERVOSE || SHOW_LOG == t; }
    void TypeError(const std::any& value);
    void SetFrameScale(float s);
    void SetFrameShown(bool shown);
    eng::Vector2 MeasureText();
};

}  // namespace game
