/*
 * Lays text out in its rectangle and turns the result into interface geometry. The setters clamp
 * their value and pass it to Change; Build then prints the text by the overflow rule, places the
 * block by the pivot, and appends the effect copies and the text. PrintAt and Fits work on the
 * shared printed_, so what counts is the last layout made, and the size getters commit before they
 * read it.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace eng {

// The default font is null when its files are missing; Build then returns before using it.
Label::Label() : font_(Font::Default()) {}

void Label::SetText(const std::string& t) {
    // Scene data writes line breaks as a backslash and an n.
    std::string clean;
    clean.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        // Two characters become one line break. A backslash before anything else, or at the very
        // end, is kept as it is.
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == 'n') {
            clean.push_back('\n');
            ++i;
        } else {
            clean.push_back(t[i]);
        }
    }
    Change(text_, std::move(clean));
}
void Label::SetFontSize(int s) { Change(fontSize_, std::max(s, 1)); }
void Label::SetFontStyle(FontStyle s) { Change(fontStyle_, s); }
void Label::SetFont(std::shared_ptr<Font> f) { Change(font_, std::move(f)); }
void Label::SetWidth(float w) { Change(width_, std::max(w, 0.0f)); }
void Label::SetHeight(float h) { Change(height_, std::max(h, 0.0f)); }
void Label::SetDimensions(float w, float h) {
    SetWidth(w);
    SetHeight(h);
}
void Label::SetPivot(Anchor p) { Change(pivot_, p); }
void Label::SetAlignment(Alignment a) { Change(alignment_, a); }
void Label::SetOverflow(Overflow o) { Change(overflow_, o); }
void Label::SetSpacing(float x, float y) {
    Change(spacingX_, x);
    Change(spacingY_, y);
}
void Label::SetSupportEncoding(bool on) { Change(encoding_, on); }
// Negative counts become 0, which sets no limit of its own.
void Label::SetMaxLineCount(int n) { Change(maxLines_, std::max(n, 0)); }
void Label::SetEffect(Effect e, Color color, Vector2 distance) {
    Change(effect_, e);
    Change(effectColor_, color);
    Change(effectDistance_, distance);
}

Vector2 Label::printedSize() {
    Commit();
    return printed_.size;
}

int Label::finalFontSize() {
    Commit();
    return finalSize_;
}

int Label::lineCount() {
    Commit();
    return printed_.lineCount();
}

// Texture coordinates depend on the atlas height, so growth caused by any text of this font
// outdates this one. New glyphs that fit without growth do not.
bool Label::Stale() const { return font_ && font_->atlasHeight() != builtAtlasHeight_; }

// Replaces printed_ and finalSize_ at each call, so the last call in a build decides what is drawn
// and reported.
void Label::PrintAt(int size, float wrap, int maxLines) {
    TextSettings s;
    s.size = static_cast<float>(size);
    s.style = fontStyle_;
    s.color = color_;
    s.encoding = encoding_;
    const Vector2 pivot = AnchorPivot(pivot_);
    Alignment a = alignment_;
    // Automatic follows the pivot: an x of 0 aligns left, 0.5 centres and 1 aligns right.
    if (a == Alignment::Automatic) a = pivot.x < 0.25f ? Alignment::Left : pivot.x > 0.75f ? Alignment::Right : Alignment::Center;
    s.alignment = a == Alignment::Left ? TextAlignment::Left : a == Alignment::Right ? TextAlignment::Right : TextAlignment::Center;
    s.spacingX = spacingX_;
    s.spacingY = spacingY_;
    s.wrapWidth = wrap;
    s.maxLines = maxLines;
    PrintText(*font_, DecodeUtf8(text_), s, wrap, &printed_);
    finalSize_ = size;
}

bool Label::Fits() const {
    // A hair of slack so a text measured to exactly the rectangle still fits.
    return !printed_.truncated && printed_.size.y <= height_ + 0.01f && printed_.size.x <= width_ + 0.01f;
}

void Label::Build(UIMeshData& out) {
    if (!font_) return;
    switch (overflow_) {
        case Overflow::ResizeFreely:
            PrintAt(fontSize_, 0, maxLines_);
            // Rounded up so the rectangle still holds the text: 120.3 becomes 121.
            width_ = std::ceil(printed_.size.x);
            height_ = std::ceil(printed_.size.y);
            break;
        case Overflow::ResizeHeight:
            PrintAt(fontSize_, width_, maxLines_);
            height_ = std::ceil(printed_.size.y);
            break;
        case Overflow::ClampContent: {
            // As many lines as the height holds.
            const float size = static_cast<float>(fontSize_);
            const float first = font_->Ascent(size) - font_->Descent(size);
            const float step = font_->LineHeight(size) + spacingY_;
            // The first line needs ascent plus depth, each further one a full step. With height
            // 100, first 35 and step 36, 65.01 / 36 rounds down to 1, so two lines fit.
            int fit = height_ + 0.01f < first ? 0 : 1 + static_cast<int>(std::floor((height_ + 0.01f - first) / step));
            if (maxLines_ > 0) fit = std::min(fit, maxLines_);
            if (fit == 0) {
                // No line fits, so the layout is emptied here; a limit of 0 handed to PrintAt
                // would read as no limit.
                printed_ = PrintedText{};
                finalSize_ = fontSize_;
            } else {
                PrintAt(fontSize_, width_, fit);
            }
            break;
        }
        case Overflow::ShrinkContent: {
            PrintAt(fontSize_, width_, maxLines_);
            if (!Fits()) {
                // The largest size that fits; a size of 1 is the floor.
                int lo = 1, hi = fontSize_ - 1;
                while (lo < hi) {
                    const int mid = (lo + hi + 1) / 2;
                    PrintAt(mid, width_, maxLines_);
                    if (Fits()) lo = mid;
                    else hi = mid - 1;
                }
                // The last size tried may have been one that did not fit, so the text is printed
                // again at the size found. At size 1 it may still overflow.
                PrintAt(lo, width_, maxLines_);
            }
            break;
        }
    }

    // Place the block in the rectangle: horizontally the rows are already
    // aligned within the width; vertically the pivot's row decides.
    const Vector2 pivot = AnchorPivot(pivot_);
    // The object's origin is the pivot point: a centred rectangle of 200 by 40 runs from -100 to
    // 100 and from -20 to 20.
    const float left = -pivot.x * width_;
    const float bottom = -pivot.y * height_;
    const float top = bottom + height_;
    const float blockH = printed_.size.y;
    float blockTop;
    // In the middle row the spare height is halved: a block 30 high in that rectangle starts at 20
    // - 5 = 15.
    if (pivot.y > 0.75f) blockTop = top;
    else if (pivot.y < 0.25f) blockTop = bottom + blockH;
    else blockTop = top - (height_ - blockH) * 0.5f;
    // Whole units keep the glyphs on the pixel grid of a native-sized screen.
    const Vector2 offset(std::round(left), std::round(blockTop));

    // Effect copies are appended ahead of the text, so they come before it in the mesh.
    if (effect_ != Effect::None) {
        const Vector2 d = effectDistance_;
        const Color c = effectColor_;
        if (effect_ == Effect::Shadow) {
            // y runs up, so the sign is turned: a distance of (2, 2) drops the shadow to the right
            // and down.
            AppendPrintedText(out, *font_, printed_, offset + Vector2(d.x, -d.y), 1.0f, &c);
        } else {
            // The outline is four copies, one towards each diagonal.
            for (const Vector2 o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
                AppendPrintedText(out, *font_, printed_, offset + o, 1.0f, &c);
        }
    }
    AppendPrintedText(out, *font_, printed_, offset, 1.0f);
    // Noted after the layout, whose new characters may have grown the atlas.
    builtAtlasHeight_ = font_->atlasHeight();
    UseMaterial(font_->material());
}

}  // namespace eng
