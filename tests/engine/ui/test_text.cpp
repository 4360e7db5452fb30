#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Utf8.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

std::string Plain(const std::vector<StyledChar>& v) {
    std::u32string s;
    for (const auto& c : v) s.push_back(c.c);
    return EncodeUtf8(s);
}

Font& TheFont() {
    auto f = Font::Default();
    EXPECT_TRUE(f) << "DejaVu Sans is part of the build machine's packages";
    return *f;
}

}  // namespace

TEST(RichText, ColourTagsSwitchAndRestoreColours) {
    const Color base(1, 1, 1, 0.5f);
    const auto v = ParseRichText(U"a[ff8000]b[00ff0080]c[-]d[-]e[-]f", base, FontStyle::Normal, true);
    ASSERT_EQ(Plain(v), "abcdef");
    EXPECT_EQ(v[0].color, base);
    // Six digits keep the alpha in force (the label's); eight set it, times the label's.
    EXPECT_EQ(v[1].color, Color(1, 128 / 255.0f, 0, 0.5f));
    EXPECT_EQ(v[2].color, Color(0, 1, 0, 128 / 255.0f * 0.5f));
    EXPECT_EQ(v[3].color, v[1].color);
    EXPECT_EQ(v[4].color, base);
    EXPECT_EQ(v[5].color, base);  // one [-] too many leaves the label's colour
}

TEST(RichText, StylesIgnoredColoursAndTextThatOnlyLooksLikeTags) {
    const auto v = ParseRichText(U"[b]B[/b][i]I[/i][u]U[/u][s]S[/s][c][ff0000]C[-][/c]", Color::White(),
                                 FontStyle::Normal, true);
    ASSERT_EQ(Plain(v), "BIUSC");
    EXPECT_EQ(v[0].style, FontStyle::Bold);
    EXPECT_EQ(v[1].style, FontStyle::Italic);
    EXPECT_TRUE(v[2].underline);
    EXPECT_TRUE(v[3].strike);
    EXPECT_EQ(v[4].color, Color::White());  // [c] keeps the label's colour

    EXPECT_EQ(StripRichText("A/B testing [variant 0]"), "A/B testing [variant 0]");
    EXPECT_EQ(StripRichText("[ff00zz]x[12345]"), "[ff00zz]x[12345]");
    EXPECT_EQ(StripRichText("[ff0000]+100[-] P"), "+100 P");
    // With encoding off the tags are just text.
    EXPECT_EQ(Plain(ParseRichText(U"[ff0000]x", Color::White(), FontStyle::Normal, false)), "[ff0000]x");
}

TEST(TextLayout, WrapsAtSpacesAlignsAndBreaksLongWords) {
    Font& font = TheFont();
    TextSettings s;
    s.size = 20;
    const float word = font.Advance(U'W', 20) * 4;  // "WWWW"
    s.wrapWidth = word * 2 + font.Advance(U' ', 20) * 1.5f;  // two words and their space
    PrintedText p;
    PrintText(font, U"WWWW WWWW WWWW", s, s.wrapWidth, &p);
    ASSERT_EQ(p.lineCount(), 2);
    EXPECT_NEAR(p.lineWidths[1], word, 0.5f);
    EXPECT_LE(p.size.x, s.wrapWidth);

    // Right alignment puts the short second line against the right edge.
    s.alignment = TextAlignment::Right;
    PrintText(font, U"WWWW WWWW WWWW", s, s.wrapWidth, &p);
    float secondLineLeft = 1e9f;
    const float firstBaselineTop = p.glyphs.front().max.y;
    for (const auto& g : p.glyphs)
        if (g.max.y < firstBaselineTop - 5) secondLineLeft = std::min(secondLineLeft, g.min.x);
    EXPECT_GT(secondLineLeft, s.wrapWidth - word - 3);

    // One word longer than the line is cut between letters.
    s.alignment = TextAlignment::Left;
    s.wrapWidth = word;
    PrintText(font, U"WWWWWWWWWW", s, s.wrapWidth, &p);
    EXPECT_EQ(p.lineCount(), 3);

    // Line feeds, the line step and the character limit.
    TextSettings plain;
    plain.size = 20;
    PrintText(font, U"a\nb\nc", plain, 0, &p);
    EXPECT_EQ(p.lineCount(), 3);
    EXPECT_NEAR(p.size.y, font.Ascent(20) - font.Descent(20) + 2 * font.LineHeight(20), 0.01f);
    plain.maxChars = 2;
    PrintText(font, U"[ff0000]abc", plain, 0, &p);
    EXPECT_EQ(p.glyphs.size(), 2u);
}

class LabelTest : public HeadlessTest {};

TEST_F(LabelTest, OverflowRulesFitTheTextToTheRectangle) {
    auto* label = GameObject::Create("Label")->AddComponent<Label>();
    label->SetText("Would you like to buy a skin for 300 coins?");
    label->SetFontSize(40);

    label->SetOverflow(Label::Overflow::ResizeFreely);
    const Vector2 free = label->printedSize();
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_FLOAT_EQ(label->width(), std::ceil(free.x));

    label->SetOverflow(Label::Overflow::ResizeHeight);
    label->SetWidth(free.x / 2);
    EXPECT_GE(label->lineCount(), 2);
    EXPECT_FLOAT_EQ(label->height(), std::ceil(label->printedSize().y));

    label->SetOverflow(Label::Overflow::ClampContent);
    label->SetHeight(60);  // room for one line of 40
    EXPECT_EQ(label->lineCount(), 1);

    label->SetOverflow(Label::Overflow::ShrinkContent);
    label->SetDimensions(free.x / 2, 60);
    EXPECT_LT(label->finalFontSize(), 40);
    EXPECT_LE(label->printedSize().x, free.x / 2 + 0.01f);
    EXPECT_LE(label->printedSize().y, 60.01f);
    // A text that fits keeps its size.
    label->SetText("Hi");
    EXPECT_EQ(label->finalFontSize(), 40);
}

TEST_F(LabelTest, PivotPlacesTheTextAndColoursReachTheVertices) {
    auto* label = GameObject::Create("Label")->AddComponent<Label>();
    label->SetText("[ff0000]10[-]%");
    label->SetFontSize(30);
    label->SetOverflow(Label::Overflow::ClampContent);
    label->SetDimensions(300, 100);
    label->SetColor(Color(1, 1, 1, 0.5f));

    label->SetPivot(Anchor::UpperLeft);
    Bounds b = label->GetBounds();
    EXPECT_GE(b.min().x, -0.5f);
    EXPECT_LE(b.max().y, 0.5f);
    EXPECT_GT(b.max().y, -10.0f);  // the first line starts at the top

    label->SetPivot(Anchor::LowerRight);
    b = label->GetBounds();
    EXPECT_LE(b.max().x, 0.5f);
    EXPECT_GE(b.min().y, -0.5f);
    EXPECT_LT(b.min().y, 15.0f);  // the last line ends at the bottom

    const auto& colors = label->mesh->colors();
    ASSERT_FALSE(colors.empty());
    // "1" and "0" are red, "%" white; the label's half alpha reaches all of them.
    EXPECT_EQ(colors.front(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(colors.back(), Color(1, 1, 1, 0.5f));

    // An outline draws four copies under the text in the effect colour.
    label->Commit();
    const size_t plainCount = label->mesh->vertexCount();
    label->SetEffect(Label::Effect::Outline, Color::Black(), {2, 2});
    label->Commit();
    EXPECT_EQ(label->mesh->vertexCount(), plainCount * 5);
    EXPECT_EQ(label->mesh->colors().front(), Color(0, 0, 0, 0.5f));
}

TEST_F(LabelTest, TextMeshScalesGlyphsByCharacterSize) {
    auto* mesh = GameObject::Create("Text")->AddComponent<TextMesh>();
    mesh->SetText("Coins");
    mesh->SetFontSize(40);
    mesh->SetCharacterSize(1);
    const Vector2 one = mesh->TextSize();
    // Ten font pixels make one unit at character size 1.
    float advances = 0;
    for (char c : std::string("Coins")) advances += TheFont().Advance(static_cast<char32_t>(c), 40);
    EXPECT_NEAR(one.x, advances * 0.1f, 0.5f);
    mesh->SetCharacterSize(3);
    EXPECT_NEAR(mesh->TextSize().x, one.x * 3, 0.01f);

    // Anchors: upper left hangs below and right of the origin, lower right above and left.
    mesh->SetAnchor(Anchor::UpperLeft);
    Bounds b = mesh->GetBounds();
    EXPECT_GE(b.min().x, -0.5f);
    EXPECT_LE(b.max().y, 0.5f);
    mesh->SetAnchor(Anchor::LowerRight);
    b = mesh->GetBounds();
    EXPECT_LE(b.max().x, 0.5f);
    EXPECT_GE(b.min().y, -0.5f);
    // Characters the font lacks draw nothing and take no room.
    mesh->SetText("はい");
    EXPECT_EQ(mesh->TextSize().x, 0.0f);
    EXPECT_EQ(mesh->mesh->vertexCount(), 0u);
}

// Texture coordinates are fractions of the glyph atlas; when the atlas grows,
// every text built on it must be rebuilt or it samples the wrong glyphs.
TEST_F(LabelTest, TextsRebuildWhenTheGlyphAtlasGrows) {
    const std::filesystem::path dejavu("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto font = Font::Load(dejavu);
    ASSERT_TRUE(font);
    auto* label = GameObject::Create("Label")->AddComponent<Label>();
    label->SetFont(font);
    label->SetText("Hello");
    label->Commit();
    const uint64_t builds = label->BuildCount();
    const float firstV = label->mesh->uvs().front().y;
    const int height = font->atlasHeight();

    auto* other = GameObject::Create("Other")->AddComponent<TextMesh>();
    other->SetFont(font);
    std::string many;
    for (char32_t c = 0x400; c < 0x500; ++c) AppendUtf8(many, c);  // Cyrillic
    for (char32_t c = 0x100; c < 0x180; ++c) AppendUtf8(many, c);  // Latin Extended-A
    other->SetText(many);
    // The frame's rebuild makes the other text, and the atlas grows under the
    // label, which was not dirty: the next frame's rebuild must still see it.
    UIWidget::CommitAll();
    ASSERT_GT(font->atlasHeight(), height) << "the test needs the atlas to grow";

    UIWidget::CommitAll();
    EXPECT_GT(label->BuildCount(), builds);
    // The same pixel row, as a fraction of a taller atlas.
    const float expected = 1.0f - (1.0f - firstV) * static_cast<float>(height) / static_cast<float>(font->atlasHeight());
    EXPECT_NEAR(label->mesh->uvs().front().y, expected, 1e-5f);
    // The texture follows: it has the atlas's new size.
    EXPECT_EQ(font->texture()->height(), font->atlasHeight());
}

// The texture takes only the rows new glyphs went into; after every round of
// new glyphs (one of them growing the atlas) it must still be the whole atlas,
// turned bottom up.
TEST_F(LabelTest, TheAtlasTextureHoldsEveryGlyphAfterEachRound) {
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    std::string cyrillic, latin;
    for (char32_t c = 0x400; c < 0x500; ++c) AppendUtf8(cyrillic, c);
    for (char32_t c = 0x100; c < 0x180; ++c) AppendUtf8(latin, c);
    const int height = font->atlasHeight();
    for (const std::string& round : {std::string("Hello"), std::string("xyz 0123"), cyrillic + latin, std::string("QW")}) {
        SCOPED_TRACE(round.substr(0, 8));
        for (char32_t c : DecodeUtf8(round)) font->GetGlyph(c);
        const auto texture = font->texture();
        ASSERT_EQ(texture->width(), font->atlasWidth());
        ASSERT_EQ(texture->height(), font->atlasHeight());
        const size_t row = static_cast<size_t>(font->atlasWidth()) * 4;
        int wrong = 0;
        for (int y = 0; y < font->atlasHeight(); ++y)
            wrong += !std::equal(&font->AtlasPixels()[y * row], &font->AtlasPixels()[y * row] + row,
                                 &texture->pixels()[(font->atlasHeight() - 1 - y) * row]);
        EXPECT_EQ(wrong, 0) << "rows differ";
    }
    EXPECT_GT(font->atlasHeight(), height) << "the test needs the atlas to grow";
}
