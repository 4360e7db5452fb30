/*
 * Prints a string through the shared text layout and scales the result into local units around an
 * anchor. The setters pass new values to Change, and Build gathers the fields into TextSettings,
 * fills printed_ and emits the quads. TextSize reads that same printed_, so it calls Commit first.
 */
#include "engine/ui/TextMesh.h"

#include "engine/ui/Utf8.h"

namespace eng {

TextMesh::TextMesh() : font_(Font::Default()) {}

void TextMesh::SetText(const std::string& t) { Change(text_, std::string(t)); }
void TextMesh::SetFontSize(int s) { Change(fontSize_, std::move(s)); }
void TextMesh::SetCharacterSize(float s) { Change(characterSize_, std::move(s)); }
void TextMesh::SetLineSpacing(float s) { Change(lineSpacing_, std::move(s)); }
void TextMesh::SetAnchor(Anchor a) { Change(anchor_, std::move(a)); }
void TextMesh::SetAlignment(TextAlignment a) { Change(alignment_, std::move(a)); }
void TextMesh::SetFontStyle(FontStyle s) { Change(fontStyle_, std::move(s)); }
void TextMesh::SetTabSize(float s) { Change(tabSize_, std::move(s)); }
void TextMesh::SetMaxChars(int n) { Change(maxChars_, std::move(n)); }
void TextMesh::SetRichText(bool on) { Change(richText_, std::move(on)); }
void TextMesh::SetFont(std::shared_ptr<Font> f) { Change(font_, std::move(f)); }

float TextMesh::EffectiveFontSize() const {
    return static_cast<float>(fontSize_ > 0 ? fontSize_ : Font::kDefaultSize);
}

// The quads hold texture coordinates computed for one atlas height, so a change of height calls
// for a rebuild.
bool TextMesh::Stale() const { return font_ && font_->atlasHeight() != builtAtlasHeight_; }

Vector2 TextMesh::TextSize() {
    Commit();
    return printed_.size * (characterSize_ * 0.1f);
}

void TextMesh::Build(UIMeshData& out) {
    if (!font_) return;
    TextSettings s;
    s.size = EffectiveFontSize();
    s.style = fontStyle_;
    s.color = color_;
    s.encoding = richText_;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.tabSize = tabSize_;
    s.maxChars = maxChars_;
    PrintText(*font_, DecodeUtf8(text_), s, 0, &printed_);
    const float scale = characterSize_ * 0.1f;
    // A pivot of (0.5, 0.5) with a 100 x 40 block at scale 0.1 gives the offset (-5, 2), which
    // centres the block on the object.
    const Vector2 pivot = AnchorPivot(anchor_);
    // The block runs from its top-left corner at (0, 0) down to (w, -h).
    const Vector2 offset(-pivot.x * printed_.size.x * scale, (1.0f - pivot.y) * printed_.size.y * scale);
    AppendPrintedText(out, *font_, printed_, offset, scale);
    // Read after printing, so that an atlas growing during this build does not leave the new mesh
    // stale.
    builtAtlasHeight_ = font_->atlasHeight();
    UseMaterial(font_->material());
}

}  // namespace eng
