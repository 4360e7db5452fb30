// The rich-text label: text in a rectangle of `width` x `height` interface
// units placed on the object by its pivot, with colour tags (see TextLayout.h),
// alignment, spacing, an optional shadow or outline and an overflow rule:
//   ShrinkContent  lines wrap at the width; the font shrinks until all fits
//   ClampContent   lines wrap at the width; lines below the height are dropped
//   ResizeFreely   no wrapping; the rectangle takes the size of the text
//   ResizeHeight   lines wrap at the width; the height follows the text
// A "\n" written out in data (backslash, n) is a line break, as typed in scene data.
// depth is the label's drawing order among interface pieces (sortingOrder).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Texted.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIWidget.h"

namespace eng {

class Label : public UIWidget, public Texted {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right };
    enum class Effect { None, Shadow, Outline };

    Label();

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) override;
    const std::string& GetText() const override { return text_; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);

    float width() const { return width_; }
    float height() const { return height_; }
    void SetWidth(float w);
    void SetHeight(float h);
    void SetDimensions(float w, float h);
    Anchor pivot() const { return pivot_; }
    void SetPivot(Anchor p);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    float spacingX() const { return spacingX_; }
    float spacingY() const { return spacingY_; }
    void SetSpacing(float x, float y);
    bool supportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool on);
    int maxLineCount() const { return maxLines_; }
    void SetMaxLineCount(int n);

    Effect effectStyle() const { return effect_; }
    void SetEffect(Effect e, Color color = Color::Black(), Vector2 distance = {2, 2});
    Color effectColor() const { return effectColor_; }
    Vector2 effectDistance() const { return effectDistance_; }

    int depth() const { return sortingOrder; }
    void SetDepth(int d) { sortingOrder = d; }

    // The size of the printed text and the font size it was printed at (smaller
    // than fontSize when ShrinkContent had to shrink it).
    Vector2 printedSize();
    int finalFontSize();
    int lineCount();

protected:
    void Build(UIMeshData& out) override;
    bool Stale() const override;

private:
    void PrintAt(int size, float wrap, int maxLines);
    bool Fits() const;

    std::string text_;
    int fontSize_ = 30;
    FontStyle fontStyle_ = FontStyle::Normal;
    std::shared_ptr<Font> font_;
    float width_ = 200, height_ = 40;
    Anchor pivot_ = Anchor::MiddleCenter;
    Alignment alignment_ = Alignment::Automatic;
    Overflow overflow_ = Overflow::ResizeFreely;
    float spacingX_ = 0, spacingY_ = 0;
    bool encoding_ = true;
    int maxLines_ = 0;
    Effect effect_ = Effect::None;
    Color effectColor_ = Color::Black();
    Vector2 effectDistance_{2, 2};

    PrintedText printed_;
    int finalSize_ = 30;
    int builtAtlasHeight_ = 0;
};

}  // namespace eng
