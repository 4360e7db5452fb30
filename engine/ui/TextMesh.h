// A block of text drawn as a mesh, the way a 3D text mesh works: the font's
// glyphs at `fontSize` pixels (0: the font's default size), scaled so that ten
// font pixels make one local unit at characterSize 1 (local units = pixels x
// characterSize x 0.1). Lines break only at line feeds. The anchor places the
// block on the object; the alignment lines the rows up inside the block.
// Colour tags are read only when richText is on.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Texted.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIWidget.h"

namespace eng {

class TextMesh : public UIWidget, public Texted {
public:
    TextMesh();

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) override;
    const std::string& GetText() const override { return text_; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    Anchor anchor() const { return anchor_; }
    void SetAnchor(Anchor a);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    float tabSize() const { return tabSize_; }
    void SetTabSize(float s);
    // Characters shown at most (tags not counted); 0 shows them all.
    int maxChars() const { return maxChars_; }
    void SetMaxChars(int n);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);

    // The font size the glyphs are drawn at (0 stands for the default size).
    float EffectiveFontSize() const;
    // The printed block in local units.
    Vector2 TextSize();

protected:
    void Build(UIMeshData& out) override;
    bool Stale() const override;

private:
    std::string text_;
    int fontSize_ = 0;
    float characterSize_ = 1;
    float lineSpacing_ = 1;
    Anchor anchor_ = Anchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    FontStyle fontStyle_ = FontStyle::Normal;
    float tabSize_ = 4;
    int maxChars_ = 0;
    bool richText_ = false;
    std::shared_ptr<Font> font_;
    PrintedText printed_;
    int builtAtlasHeight_ = 0;
};

}  // namespace eng
