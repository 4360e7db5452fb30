// The sprite table: every sprite the interface asks for by name.
//
// Atlases:
//   ui_start        the title's logo and prompt, taken from ui_pictures (see kStartSprites)
//   ui_common       buttons, switches, panels, frames, bars, badges, stars, digits, icons, signs
//   ui_flags        the profile's country flags, NationalFlag_<n>
//   ui_items        catalogue pictures: crusher icons, treasure boxes, background icons
//   ui_pictures     large pictures: background previews, mini-game previews, loading pictures,
//                   result banners, the title logo, the roulette, the treasure glow
//   ui_font_digits  the number font: one sprite per character, named after the character
//
// A sprite whose default look carries words has a twin named <name>_English with the
// English words; the default twin shows the same button with a symbol instead.
// Borders are [left, bottom, right, top] nine-slice insets in pixels (0 = plain sprite).
#include "tools/assetgen/atlas/Catalog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/atlas/Art.h"
#include "tools/assetgen/atlas/Widgets.h"

namespace atlasgen {

namespace {

// Keys that say which atlas an entry belongs to. The entries are added under the other five keys;
// kStart is given out only at the end of BuildCatalog, which moves the names in kStartSprites
// over.
constexpr const char* kStart = "ui_start";
constexpr const char* kCommon = "ui_common";
constexpr const char* kFlags = "ui_flags";
constexpr const char* kItems = "ui_items";
constexpr const char* kPictures = "ui_pictures";
constexpr const char* kDigits = "ui_font_digits";

// The pictures the title shows from the big picture atlas: they leave it for
// ui_start, so that the title needs no picture atlas at all (13.9 MB in the
// process on a software GL driver) and ui_pictures waits for the screens that
// show it. Sprites that appear beside the widgets of ui_common stay there: a
// picture from another atlas between two of them costs a draw call.
const char* const kStartSprites[] = {"title_logo", "tap_to_start", "tap_to_start_English"};

using Border = std::array<int, 4>;
// Zero insets on all four sides. Other borders follow the order left, bottom, right, top, so {44,
// 52, 44, 44} has its larger inset at the bottom.
constexpr Border kPlain{0, 0, 0, 0};
using Draw = std::function<void(Canvas&, const Font&)>;

// Glyph adapters: the glyph functions take their colours as defaulted arguments.
#define GLYPH(call) Glyph([](Canvas& c, const Pen& p) { call; })

// Turns a glyph into a sprite drawing that fills the whole canvas. The returned function runs
// after this one has ended, so it holds its own copy of the glyph. The same holds for the colours
// and words captured by the adapters below: a capture by reference would dangle.
Draw Icon(Glyph g) {
    return [g](Canvas& c, const Font&) { g(c, Pen::Fit(c)); };
}

// The badge is painted first and the glyph on top of it. Glyphs draw in a 100 unit square; scaled
// by 0.56 and moved by 22 and 16 units, this one spans 22 to 78 across and 16 to 72 down. That
// centres it sideways and sets it above the middle, leaving the bottom to the badge's tail.
Draw Sign(Rgba colour, Glyph g) {
    return [colour, g](Canvas& c, const Font&) {
        const Pen p = Pen::Fit(c);
        SignBadge(c, p, colour);
        g(c, Pen{p.ox + p.L(22), p.oy + p.L(16), p.k * 0.56f});
    };
}

// A button face with neither words nor symbol, for sprites that get their label or icon laid on
// top at run time.
Draw Body(Rgba colour) {
    return [colour](Canvas& c, const Font&) { DrawButtonBody(c, colour); };
}

// Callers give words, a glyph or both. The default twin of a button passes an empty caption with a
// glyph, the English one passes words, and a few English ones keep the glyph beside the words.
Draw Captioned(Rgba colour, std::string caption, Glyph g = {}) {
    return [colour, caption, g](Canvas& c, const Font& f) { DrawCaptionButton(c, f, colour, caption, g); };
}

Draw Round(Rgba colour, Glyph g) {
    return [colour, g](Canvas& c, const Font&) { DrawRoundButton(c, colour, g); };
}

Draw Tag(Rgba colour, std::string word, Glyph g = {}) {
    return [colour, word, g](Canvas& c, const Font& f) { DrawTag(c, f, colour, word, g); };
}

Draw Banner(Rgba colour, std::string word, Glyph g = {}) {
    return [colour, word, g](Canvas& c, const Font& f) { DrawBanner(c, f, colour, word, g); };
}

// A digit or sign for the number rows: white (the game tints it) with the outline.
Draw Character(std::string text) {
    // Sizes follow the canvas height, so one function serves the 88 pixel digits and the 64 pixel
    // number font. The layers go from back to front: a half-clear shadow moved down, the dark
    // outline, the white face, and a pale shade along the lower edges.
    return [text](Canvas& c, const Font& f) {
        const float h = static_cast<float>(c.Height());
        const float cap = h * 0.62f;
        // Keeps back the outline on both sides, 0.12 of the cap height each, plus 4 pixels. For a
        // 64 x 88 digit cap is about 54.6, so about 46.9 pixels of width are left for the
        // character.
        const float room = c.Width() - cap * 0.24f - 4;
        const Shape t = f.Text(text, {c.Width() / 2.0f, h * 0.48f}, cap, room, cap * 0.2f);
        c.Fill(Translate(Grow(t, cap * 0.12f), {0, cap * 0.08f}), WithAlpha(pal::kInk, 0.5f));
        c.Fill(Grow(t, cap * 0.12f), pal::kInk);
        c.Fill(t, pal::kWhite);
        // Taking away a copy of the text moved up by a tenth of its height leaves just the lower
        // edges of the strokes, which gives the white face some depth.
        c.Fill(Subtract(t, Translate(t, {0, -cap * 0.1f})), Hex(0xD5DCEA));
    };
}

// Stars of the progress bar and the result screens.
void RankStar(Canvas& c, bool earned) {
    const Pen p = Pen::Fit(c);
    // Both states start from the same grown star, so swapping the earned sprite for the empty one
    // does not change the outline's place.
    const Shape star = Grow(p.Star(50, 54, 40, 19), p.L(5));
    if (earned) {
        Sticker(c, star, pal::kGold, p.L(5));
        c.Fill(p.Rot(p.Ellipse(38, 36, 7, 4), 38, 36, -35), WithAlpha(pal::kWhite, 0.8f));
    } else {
        c.Fill(Grow(star, p.L(5)), WithAlpha(pal::kInk, 0.9f));
        c.Fill(star, Hex(0x5D6684));
        // Here the copy is moved down before it is taken away, so the dark strip stays along the
        // upper edges and the empty slot looks sunken. Character shades its lower edges the
        // opposite way to look raised.
        c.Fill(Subtract(star, Translate(star, {0, p.L(5)})), Shade(Hex(0x5D6684), 0.35f));
    }
}

// Draws the three level discs, which differ in colour and horns. The horns come last and so lie
// over the disc's rim.
void StageIcon(Canvas& c, Rgba colour, bool boss) {
    const Pen p = Pen::Fit(c);
    Sticker(c, p.Circle(50, 50, 42), colour, p.L(6));
    c.Fill(InnerRim(p.Circle(50, 50, 42), p.L(4)), WithAlpha(pal::kWhite, 0.6f));
    if (boss) {
        // s mirrors one horn about the middle at x 50: the tip lies at 90 for s = 1 and at 10 for
        // s = -1.
        for (float s : {-1.0f, 1.0f}) {
            Sticker(c, Grow(p.Poly({{50 + s * 22, 14}, {50 + s * 40, 4}, {50 + s * 36, 26}}), p.L(2)), pal::kWhite, p.L(4));
        }
    }
}

// Uses the same badge and the same glyph placement as Sign, but needs its own function because the
// slash must be painted after the car. The car gets a pale body colour in place of its default
// blue so that it suits the grey badge.
void NoCar(Canvas& c, const Font&) {
    const Pen p = Pen::Fit(c);
    SignBadge(c, p, pal::kGrey);
    glyph::Car(c, Pen{p.ox + p.L(22), p.oy + p.L(16), p.k * 0.56f}, Hex(0x8FA3C7));
    const Shape slash = p.Seg(26, 70, 74, 18, 5);
    c.Fill(Grow(slash, p.L(3)), pal::kInk);
    c.Fill(slash, pal::kRed);
}

// Draws the knob and returns early, or draws the base. The base is built from half-clear fills, so
// whatever lies behind the stick still shows through it.
void Joystick(Canvas& c, bool knob) {
    const Pen p = Pen::Fit(c);
    if (knob) {
        Sticker(c, p.Circle(50, 50, 42), pal::kWhite, p.L(5));
        c.Fill(p.Ring(50, 50, 24, 3), WithAlpha(pal::kGrey, 0.8f));
        return;
    }
    c.Fill(p.Circle(50, 50, 48), WithAlpha(pal::kInk, 0.35f));
    c.Fill(p.Ring(50, 50, 45, 3), WithAlpha(pal::kWhite, 0.8f));
    // One small triangle near the top edge is turned about the centre in quarter turns, giving a
    // mark for each direction.
    for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) {
        c.Fill(p.Rot(Grow(p.Poly({{50, 8}, {56, 15}, {44, 15}}), p.L(1)), 50, 50, deg), WithAlpha(pal::kWhite, 0.8f));
    }
}

void GuideArrow(Canvas& c, const Font&) {
    const Pen p = Pen::Fit(c, 80, 100);
    // The shaft ends at 56 and the head begins at 50. The overlap makes the union one solid shape,
    // so the outline runs around the whole arrow and does not cross it where the parts meet. The
    // 80 x 100 unit area has the same proportions as the 104 x 130 sprite.
    const Shape a = Unite(p.Rect(26, 6, 54, 56, 6), Grow(p.Poly({{8, 50}, {72, 50}, {40, 90}}), p.L(4)));
    c.Fill(Translate(Grow(a, p.L(5)), {0, p.L(4)}), WithAlpha(pal::kInk, 0.35f));
    Sticker(c, a, pal::kOrange, p.L(5));
    c.Fill(InnerRim(a, p.L(3)), WithAlpha(pal::kWhite, 0.7f));
}

void SoftGlow(Canvas& c, const Font&) {
    const float r = c.Width() / 2.0f;
    // The outer colour is white with zero alpha, not clear black. The gradient mixes straight
    // alpha colours, so with black the glow would turn grey on its way out.
    c.Fill(Circle({r, r}, r), RadialGradient(pal::kWhite, WithAlpha(pal::kWhite, 0), {r, r}, r));
}

// Twelve rays stand 30 degrees apart. Each is a triangle from the centre whose half width at the
// rim is 0.16 of the radius, about 18 degrees in full, so clear gaps of about 12 degrees remain
// between them. The sizes assume a square canvas, since both coordinates of the centre come from
// the width.
void Afterglow(Canvas& c, const Font&) {
    const float r = c.Width() / 2.0f;
    const V2 centre{r, r};
    const Rgba gold = Hex(0xFFE27A);
    for (int i = 0; i < 12; ++i) {
        const Shape ray = Rotate(Polygon({centre, {r - r * 0.16f, 0}, {r + r * 0.16f, 0}}), centre, i * 30.0f);
        // The circle trims the corners of the triangle, which stick out a little past the radius.
        // The alpha falls in a straight line from 0.75 at the centre through 0.375 halfway to 0 at
        // the rim, so no hard edge shows there.
        c.Fill(Intersect(ray, Circle(centre, r)), [=](V2 q) {
            return WithAlpha(gold, 0.75f * std::max(0.0f, 1 - Length(q - centre) / r));
        });
    }
    // A white core painted over the place where the rays meet. It fades out at half the radius.
    c.Fill(Circle(centre, r * 0.5f), RadialGradient(WithAlpha(pal::kWhite, 0.9f), WithAlpha(gold, 0), centre, r * 0.5f));
}

void RouletteBoard(Canvas& c, const Font& f) {
    // The upper half circle, split where the pointer's angle changes the multiplier:
    // x5 up to 20 degrees from the right, x4 to 57, x3 to 123, x2 beyond.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float line = 6;
    const V2 centre{w / 2, h - 16};
    // Leaves room for the outline and 4 more pixels. On the 480 x 256 sprite the centre is (240,
    // 240) and the radius 230, so the outlined arc stops 4 pixels from the top and from both
    // sides.
    const float r = std::min(w / 2, h) - line - 4;
    struct Zone {
        float from, to;
        Rgba colour;
        const char* text;
    };
    // Angles run from the right end counter-clockwise to the left. Each zone begins where the one
    // before it ends, and the limits must agree with those the game pays out by; the dividers
    // below repeat 20, 57 and 123 and have to change together with them.
    const Zone zones[4] = {{0, 20, pal::kPurple, "x5"}, {20, 57, pal::kRed, "x4"}, {57, 123, pal::kOrange, "x3"},
                           {123, 180, pal::kBlue, "x2"}};
    // The dark outline of the dial and of its base bar goes down first, grown by the line width.
    // The zones painted afterwards cover its inside and leave the rim visible.
    c.Fill(Grow(Pie(centre, r, 0, 180), line), pal::kInk);
    c.Fill(Grow(RoundRect(centre.x - r, centre.y - 4, centre.x + r, centre.y + 12, 6), line), pal::kInk);
    for (const auto& z : zones) {
        c.Fill(Pie(centre, r, z.from, z.to), z.colour);
        // What is left of the sector after taking away one with a radius 10 pixels smaller is a
        // band along the arc, painted in a darker tone of the zone.
        c.Fill(Subtract(Pie(centre, r, z.from, z.to), Pie(centre, r - 10, z.from, z.to)), Shade(z.colour, 0.2f));
    }
    for (float a : {20.0f, 57.0f, 123.0f}) {
        const float rad = a * 3.14159265f / 180;
        // y grows downwards in the picture, so the sine is subtracted to go up. At 20 degrees and
        // radius 230 the divider ends near (456, 161).
        c.Fill(Segment(centre, {centre.x + r * std::cos(rad), centre.y - r * std::sin(rad)}, 3), pal::kInk);
    }
    for (const auto& z : zones) {
        const float mid = (z.from + z.to) / 2 * 3.14159265f / 180;
        const float rr = r * 0.68f;
        // A zone narrower than 30 degrees gets smaller lettering. That applies to x5 with its 20
        // degrees: about 25 pixels at radius 230, against about 37 for the others. Each caption
        // sits on the middle angle of its zone, at 0.68 of the radius.
        const float cap = (z.to - z.from) < 30 ? r * 0.11f : r * 0.16f;
        Caption(c, f, z.text, {centre.x + rr * std::cos(mid), centre.y - rr * std::sin(mid)}, cap, r * 0.4f);
    }
    // The base bar is filled after the zones and dividers so that it covers their lower ends, and
    // the hub goes on last over the point where the dividers meet.
    c.Fill(RoundRect(centre.x - r, centre.y - 4, centre.x + r, centre.y + 12, 6), Hex(0x464D6B));
    Outlined(c, Circle(centre, r * 0.14f), pal::kSilver, line);
}

void RouletteArrow(Canvas& c, const Font&) {
    // Points right (angle 0); the hub at the left end is where it turns.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // On the 220 x 64 sprite hub is about 23, so the round end is centred about 29 pixels from the
    // left and 32 from the top. That is the point to turn the sprite about; changing the size or
    // this factor moves it.
    const float cy = h / 2, hub = h * 0.36f;
    const Shape needle = Unite(Polygon({{hub, cy - h * 0.2f}, {w - 8, cy}, {hub, cy + h * 0.2f}}), Circle({hub + 6, cy}, hub));
    Sticker(c, needle, pal::kWhite, 5);
    c.Fill(Circle({hub + 6, cy}, hub * 0.4f), pal::kRed);
}

// Layers from back to front: a dark orange copy moved down for thickness, the dark outline, the
// gradient face, a gloss on the upper part and the hammer. The word is centred in the space that
// remains after 0.55 of the hammer's width is kept free on the right, so the hammer overlaps the
// end of the word by design of these sizes.
void TitleLogo(Canvas& c, const Font& f) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float cap = h * 0.4f;
    const float hammer = h * 0.62f;
    const float cx = (w - hammer * 0.55f) / 2, cy = h * 0.56f;
    const Shape t = f.Text("CRUSHLINE", {cx, cy}, cap, w - hammer * 0.55f - 40, cap * 0.3f);
    c.Fill(Translate(Grow(t, cap * 0.18f), {0, cap * 0.14f}), Shade(pal::kOrange, 0.55f));
    c.Fill(Grow(t, cap * 0.18f), pal::kInk);
    c.Fill(t, VerticalGradient(pal::kYellow, pal::kOrange, cy - cap / 2, cy + cap / 2));
    // Lightens the letters above a line slightly higher than their middle. On the 200 pixel high
    // logo the middle is at 112 and the gloss ends at 104.
    c.Fill(Intersect(t, RoundRect(0, 0, w, cy - cap * 0.1f, 0)), WithAlpha(pal::kWhite, 0.35f));
    // The hammer comes down on the last letter.
    glyph::Hammer(c, Pen::Region(w - hammer - 4, 2, hammer));
}

// The little triangle and caption that say "touch to begin" in a mini-game.
Draw TapToStart(bool english) {
    // The default twin shows just the hand, in the centre. The English one puts the hand at the
    // left and centres the caption in the rest: on 480 x 110 the hand takes 4 to 103, and the
    // caption may take 365 pixels around 289.5, which is 107 to 472.
    return [english](Canvas& c, const Font& f) {
        const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
        const float size = h * 0.9f;
        if (!english) {
            glyph::Hand(c, Pen::Region((w - size) / 2, (h - size) / 2, size));
            return;
        }
        glyph::Hand(c, Pen::Region(4, (h - size) / 2, size));
        Caption(c, f, "TAP TO START", {size + (w - size) / 2, h / 2}, h * 0.3f, w - size - 16);
    };
}

}  // namespace

// Returns the table without painting anything: each entry holds a function that draws when it is
// called with a canvas of the listed size. The font passed in here is used just to measure the
// number font's characters, while the drawings receive a font when they run. Names are expected to
// be unique across the whole table, whichever atlas an entry goes to.
std::vector<SpriteDef> BuildCatalog(const Font& font) {
    std::vector<SpriteDef> t;
    // Appends one entry. The size given here is the size of the canvas that the drawing expects,
    // and several drawings below use fixed pixel coordinates, so the two have to be changed
    // together.
    auto add = [&t](std::string name, const char* atlas, int w, int h, Border border, std::string what, Draw draw) {
        t.push_back({std::move(name), atlas, w, h, border, std::move(what), std::move(draw)});
    };
    // A sprite with words and its twin without: `words` on the English one, `glyph` on the default.
    auto bilingual = [&add](const std::string& name, const char* atlas, int w, int h, Border border, const std::string& what,
                            const std::function<Draw(bool)>& make) {
        // Both twins get the same size and border because the game swaps one for the other in
        // place. make is called once for each twin and picks the drawing by its flag.
        add(name, atlas, w, h, border, what + " (symbol)", make(false));
        add(name + "_English", atlas, w, h, border, what + " (English words)", make(true));
    };

    // ---- Stars, switches and dialog buttons the game asks for by name --------------------------------------
    add("rank_star", kCommon, 112, 112, kPlain, "an earned star: gold, thick outline", [](Canvas& c, const Font&) { RankStar(c, true); });
    add("rank_star_none", kCommon, 112, 112, kPlain, "an empty star slot: dark slate star", [](Canvas& c, const Font&) { RankStar(c, false); });
    // The two switch states are added singly, so they have no _English twin although they carry ON
    // and OFF.
    add("on_button", kCommon, 180, 84, kPlain, "option switch on: green pill, knob right, ON", [](Canvas& c, const Font& f) { DrawToggle(c, f, true); });
    add("off_button", kCommon, 180, 84, kPlain, "option switch off: grey pill, knob left, OFF", [](Canvas& c, const Font& f) { DrawToggle(c, f, false); });

    // Message-box buttons: sliced, laid out 223 wide; the caps keep their shape.
    const Border dm{40, 40, 40, 32};
    struct DmButton {
        const char* name;
        Rgba colour;
        const char* words;
        Glyph glyph;
        const char* what;
    };
    // The tick is asked for in white because its default is green and would be lost on the green
    // button. The cross, the U-turn arrow and others are white by default.
    const DmButton dmButtons[] = {
        {"common_yes", pal::kGreen, "YES", GLYPH(glyph::Check(c, p, pal::kWhite)), "message-box yes button"},
        {"common_no", pal::kRed, "NO", GLYPH(glyph::Cross(c, p)), "message-box no button"},
        {"pause_back_button", pal::kBlue, "BACK", GLYPH(glyph::Back(c, p)), "message-box back button"},
        {"common_rating_now", pal::kOrange, "RATE NOW", GLYPH(glyph::Star(c, p)), "message-box rate-now button"},
        {"common_later", pal::kGrey, "LATER", GLYPH(glyph::Clock(c, p)), "message-box later button"},
    };
    for (const auto& b : dmButtons) {
        // The lambda copies b, and Captioned copies the colour, words and glyph again into the
        // stored drawing, so nothing in the table refers back to this local array.
        bilingual(b.name, kCommon, 223, 96, dm, b.what, [b](bool english) {
            return english ? Captioned(b.colour, b.words) : Captioned(b.colour, "", b.glyph);
        });
    }
    // Same size and insets as the buttons above, so it can take the place of any of them when the
    // label is laid on as text.
    add("common_underlay", kCommon, 223, 96, dm, "message-box button without words (the label goes on it): blue", Body(pal::kBlue));

    // ---- Button bodies (sliced; labels and icons go on top) --------------------------------------------------
    const Border body{36, 44, 36, 34};
    add("button_green", kCommon, 128, 112, body, "button body: green", Body(pal::kGreen));
    add("button_blue", kCommon, 128, 112, body, "button body: blue", Body(pal::kBlue));
    add("button_orange", kCommon, 128, 112, body, "button body: orange", Body(pal::kOrange));
    add("button_red", kCommon, 128, 112, body, "button body: red", Body(pal::kRed));
    add("button_yellow", kCommon, 128, 112, body, "button body: yellow", Body(pal::kYellow));
    add("button_purple", kCommon, 128, 112, body, "button body: purple", Body(pal::kPurple));
    add("button_grey", kCommon, 128, 112, body, "button body: grey (disabled look)", Body(pal::kGrey));
    add("button_white", kCommon, 128, 112, body, "button body: white, for tinting", Body(pal::kWhite));

    // ---- Captioned buttons ------------------------------------------------------------------------------------
    struct Labelled {
        const char* name;
        int w, h;
        Rgba colour;
        const char* words;
        Glyph glyph;
        bool glyphWithWords;
        const char* what;
    };
    // These are plain sprites without slicing, so each has the size at which its words were laid
    // out. glyphWithWords concerns the English twin alone: BUY keeps its coin beside the word,
    // while PLAY shows the word by itself. The default twin shows the glyph in either case.
    const Labelled labelled[] = {
        {"button_play", 340, 136, pal::kGreen, "PLAY", GLYPH(glyph::Play(c, p)), false, "start the level"},
        {"button_next", 320, 128, pal::kGreen, "NEXT", GLYPH(glyph::Arrow(c, p, 0)), false, "result screen: next"},
        {"button_retry", 320, 128, pal::kOrange, "RETRY", GLYPH(glyph::Back(c, p)), false, "retry the level"},
        {"button_continue", 340, 128, pal::kBlue, "CONTINUE", GLYPH(glyph::Play(c, p)), false, "mini-game: continue"},
        {"button_ok", 260, 112, pal::kGreen, "OK", GLYPH(glyph::Check(c, p, pal::kWhite)), false, "confirm"},
        {"button_get", 280, 120, pal::kOrange, "GET", GLYPH(glyph::Gift(c, p)), false, "daily bonus: claim the gift"},
        {"button_buy", 300, 120, pal::kGreen, "BUY", GLYPH(glyph::Coin(c, p)), true, "skin shop: buy"},
        {"button_video", 320, 128, pal::kPurple, "FREE", GLYPH(glyph::Video(c, p)), true, "watch a video for a reward"},
        {"button_double_coins", 340, 128, pal::kPurple, "CLAIM", GLYPH(glyph::Video(c, p)), true,
         "result: double the coins with a video"},
        {"button_no_thanks", 260, 84, pal::kGrey, "No thanks", GLYPH(glyph::Cross(c, p)), false, "turn a video offer down"},
        {"button_privacy", 380, 96, pal::kBlue, "PRIVACY POLICY", GLYPH(glyph::Shield(c, p)), true, "options: privacy policy"},
    };
    for (const auto& b : labelled) {
        // Without English words the caption is empty and the glyph stands alone. With them, the
        // flag decides whether the glyph is passed along too.
        bilingual(b.name, kCommon, b.w, b.h, kPlain, std::string(b.what), [b](bool english) {
            if (!english) return Captioned(b.colour, "", b.glyph);
            return b.glyphWithWords ? Captioned(b.colour, b.words, b.glyph) : Captioned(b.colour, b.words);
        });
    }

    // ---- Round icon buttons -------------------------------------------------------------------------------------
    add("button_option", kCommon, 128, 136, kPlain, "options: white gear on blue", Round(pal::kBlue, GLYPH(glyph::Gear(c, p))));
    add("button_home", kCommon, 128, 136, kPlain, "home (leave the car-wash shop): white house on orange",
        Round(pal::kOrange, GLYPH(glyph::Home(c, p))));
    add("button_close", kCommon, 112, 120, kPlain, "close a window: white cross on red", Round(pal::kRed, GLYPH(glyph::Cross(c, p))));
    add("button_return", kCommon, 128, 136, kPlain, "back to the title: white left arrow on blue",
        Round(pal::kBlue, GLYPH(glyph::Arrow(c, p, 180))));
    add("button_shop", kCommon, 128, 136, kPlain, "skin shop: shopping bag on purple", Round(pal::kPurple, GLYPH(glyph::Bag(c, p))));
    add("button_bonus", kCommon, 128, 136, kPlain, "daily bonus: calendar on pink", Round(pal::kPink, GLYPH(glyph::Calendar(c, p))));
    add("button_metagame", kCommon, 128, 136, kPlain, "car-wash shop: car on teal", Round(pal::kTeal, GLYPH(glyph::Car(c, p))));
    add("button_gift", kCommon, 128, 136, kPlain, "gift boxes: gift on yellow", Round(pal::kYellow, GLYPH(glyph::Gift(c, p))));
    // The pieces use fixed pixels of the 168 x 196 card. The drop takes a square from 34 to 134
    // across, centred, and 14 to 114 down, which leaves the darker strip from 120 to 170 free for
    // the text that the game puts there.
    add("upgrade_button", kCommon, 168, 196, kPlain, "main-stage ink upgrade: ink drop on a yellow card, room for price and level",
        [](Canvas& c, const Font&) {
            ButtonBody(c, {0, 0, 168, 196}, {pal::kYellow, 30, 5, 12});
            glyph::Ink(c, Pen::Region(34, 14, 100));
            c.Fill(RoundRect(16, 120, 152, 170, 18), WithAlpha(pal::kInk, 0.25f));
        });

    // ---- Panels, frames, badges ---------------------------------------------------------------------------------
    add("panel", kCommon, 128, 128, {44, 52, 44, 44}, "window panel: white, dark outline, soft bottom shade",
        [](Canvas& c, const Font&) { DrawPanel(c, pal::kWhite, pal::kInk, 36, 6, 10); });
    add("panel_blue", kCommon, 128, 128, {44, 52, 44, 44}, "window header or inset: blue",
        [](Canvas& c, const Font&) { DrawPanel(c, pal::kBlue, pal::kInk, 36, 6, 10); });
    add("panel_cream", kCommon, 128, 128, {44, 52, 44, 44}, "inner panel: cream",
        [](Canvas& c, const Font&) { DrawPanel(c, pal::kCream, Hex(0xE2C690), 36, 5, 8); });
    // A blue panel with two white fills inside. The first, slightly darker one reaches down to 135
    // and the second to 129, so a strip 6 pixels high remains visible as a shade along the bottom.
    add("dialog_frame", kCommon, 160, 160, {48, 60, 48, 48}, "message-box frame: white with a blue rim",
        [](Canvas& c, const Font&) {
            DrawPanel(c, pal::kBlue, pal::kInk, 40, 5, 0);
            c.Fill(RoundRect(13, 13, 147, 135, 30), Shade(pal::kWhite, 0.1f));
            c.Fill(RoundRect(13, 13, 147, 129, 30), pal::kWhite);
        });
    add("panel_dark", kCommon, 96, 96, {32, 32, 32, 32}, "see-through dark panel",
        [](Canvas& c, const Font&) { c.Fill(RoundRect(0, 0, 96, 96, 30), WithAlpha(pal::kInk, 0.7f)); });
    // A pill whose top and bottom insets add up to its full height, 36 + 36 of 72. No rows are
    // left in the middle, so at its own height the round ends keep their shape and just the width
    // stretches. The coin and price badges follow the same rule with 32 of 64 and 28 of 56.
    add("toast_back", kCommon, 200, 72, {36, 36, 36, 36}, "toast message back: see-through dark pill",
        [](Canvas& c, const Font&) { c.Fill(RoundRect(0, 0, 200, 72, 36), WithAlpha(pal::kInk, 0.8f)); });
    add("coin_badge", kCommon, 160, 64, {32, 32, 32, 32}, "coin counter and coin gain back: dark pill, gold rim",
        [](Canvas& c, const Font&) {
            c.Fill(RoundRect(0, 0, 160, 64, 32), WithAlpha(pal::kInk, 0.75f));
            c.Fill(InnerRim(RoundRect(2, 2, 158, 62, 30), 3), WithAlpha(pal::kGold, 0.9f));
        });
    add("price_badge", kCommon, 120, 56, {28, 28, 28, 28}, "price tag: yellow pill", [](Canvas& c, const Font&) {
        c.Fill(RoundRect(0, 0, 120, 56, 28), pal::kInk);
        Shaded(c, RoundRect(4, 4, 116, 52, 24), pal::kYellow, 5);
    });
    // Three fills, each over the last: the grey rim, a pale field 4 pixels inside it, and white
    // that starts 6 pixels lower still. The pale strip left at the top reads as an inner shadow.
    add("input_field", kCommon, 120, 80, {28, 28, 28, 28}, "text field: white with a grey rim and inner shade",
        [](Canvas& c, const Font&) {
            c.Fill(RoundRect(0, 0, 120, 80, 22), Hex(0x8FA3C7));
            c.Fill(RoundRect(4, 4, 116, 76, 18), Hex(0xE6EBF3));
            c.Fill(RoundRect(4, 10, 116, 76, 18), pal::kWhite);
        });
    add("skin_button_frame", kCommon, 160, 160, {36, 46, 36, 36}, "item button of the shop: white card with a lip",
        [](Canvas& c, const Font&) { ButtonBody(c, {0, 0, 160, 160}, {pal::kWhite, 28, 5, 10}); });
    add("select_frame", kCommon, 128, 128, {40, 40, 40, 40}, "highlight frame around the chosen item or flag: yellow band",
        [](Canvas& c, const Font&) { DrawFrame(c, pal::kYellow, 34, 16); });
    add("lock_back", kCommon, 128, 128, {36, 36, 36, 36}, "shade over a locked item: see-through dark",
        [](Canvas& c, const Font&) { c.Fill(RoundRect(0, 0, 128, 128, 28), WithAlpha(pal::kInk, 0.55f)); });
    // The selected and unselected tabs share size and insets, so changing the selection does not
    // move the tab. The bottom inset is just 8, against 34 on the other sides.
    add("tab_on", kCommon, 180, 96, {34, 8, 34, 34}, "shop tab, selected: white", [](Canvas& c, const Font&) { DrawTab(c, true); });
    add("tab_off", kCommon, 180, 96, {34, 8, 34, 34}, "shop tab, not selected: slate", [](Canvas& c, const Font&) { DrawTab(c, false); });
    // The tags follow one pattern: the English twin has the word and no glyph, the default has a
    // glyph and an empty word. Their sizes differ because they are not sliced and each is made for
    // its own word.
    bilingual("daily_bonus_mark", kCommon, 150, 60, kPlain, "tag of a daily or clear bonus item", [](bool english) {
        return english ? Tag(pal::kPink, "BONUS") : Tag(pal::kPink, "", GLYPH(glyph::Calendar(c, p)));
    });
    bilingual("free_mark", kCommon, 130, 60, kPlain, "tag of a free item", [](bool english) {
        return english ? Tag(pal::kGreen, "FREE") : Tag(pal::kGreen, "", GLYPH(glyph::Gift(c, p)));
    });
    bilingual("max_mark", kCommon, 130, 60, kPlain, "upgrade at its highest level", [](bool english) {
        return english ? Tag(pal::kRed, "MAX") : Tag(pal::kRed, "", GLYPH(glyph::Star(c, p)));
    });
    bilingual("new_mark", kCommon, 120, 60, kPlain, "tag of something new", [](bool english) {
        return english ? Tag(pal::kRed, "NEW") : Tag(pal::kRed, "", GLYPH(glyph::Exclamation(c, p)));
    });

    // ---- Bars, scroll bar, joystick -----------------------------------------------------------------------------
    add("progress_bar_frame", kCommon, 96, 48, {24, 24, 24, 24}, "progress bar groove: dark capsule",
        [](Canvas& c, const Font&) { DrawBarFrame(c); });
    add("progress_bar_fill", kCommon, 64, 32, {16, 16, 16, 16}, "progress bar fill: white, for tinting",
        [](Canvas& c, const Font&) { DrawBarFill(c, pal::kWhite); });
    add("progress_bar_fill_green", kCommon, 64, 32, {16, 16, 16, 16}, "progress bar fill: green",
        [](Canvas& c, const Font&) { DrawBarFill(c, pal::kGreen); });
    add("progress_bar_fill_yellow", kCommon, 64, 32, {16, 16, 16, 16}, "progress bar fill: yellow",
        [](Canvas& c, const Font&) { DrawBarFill(c, pal::kYellow); });
    add("progress_bar_fill_blue", kCommon, 64, 32, {16, 16, 16, 16}, "progress bar fill: blue",
        [](Canvas& c, const Font&) { DrawBarFill(c, pal::kBlue); });
    add("scrollbar_track", kCommon, 96, 24, {12, 12, 12, 12}, "scroll bar track: see-through dark",
        [](Canvas& c, const Font&) { c.Fill(RoundRect(0, 0, 96, 24, 12), WithAlpha(pal::kInk, 0.4f)); });
    // The capsule is inset by 3 pixels on each side, the same width that is given to its outline,
    // so the outline fits on the canvas.
    add("scrollbar_knob", kCommon, 56, 32, {16, 16, 16, 16}, "scroll bar knob: white capsule",
        [](Canvas& c, const Font&) { Sticker(c, RoundRect(3, 3, 53, 29, 13), pal::kWhite, 3); });
    // The knob is made at half the size of the base, 110 against 220.
    add("joystick_base", kCommon, 220, 220, kPlain, "shop joystick base: see-through ring with four marks",
        [](Canvas& c, const Font&) { Joystick(c, false); });
    add("joystick_knob", kCommon, 110, 110, kPlain, "shop joystick knob: white", [](Canvas& c, const Font&) { Joystick(c, true); });

    // ---- Plain white shapes, tinted by the game -------------------------------------------------------------------
    add("white_square", kCommon, 32, 32, {8, 8, 8, 8}, "white square: screen dimmers and touch blocks",
        [](Canvas& c, const Font&) { c.Fill(RoundRect(-2, -2, 34, 34, 0), pal::kWhite); });
    // A radius of 31 on a 64 pixel canvas leaves a pixel around the dot for its softened edge.
    add("white_dot", kCommon, 64, 64, kPlain, "round white dot", [](Canvas& c, const Font&) { c.Fill(Circle({32, 32}, 31), pal::kWhite); });
    add("white_rounded_rect", kCommon, 64, 64, {24, 24, 24, 24}, "white rounded rectangle: shades over buttons",
        [](Canvas& c, const Font&) { c.Fill(RoundRect(0, 0, 64, 64, 22), pal::kWhite); });
    // SoftGlow and the other functions passed by name already take a canvas and a font, so they
    // need no adapter lambda.
    add("white_glow", kCommon, 128, 128, kPlain, "soft white glow", SoftGlow);
    add("white_star", kCommon, 64, 64, kPlain, "white five-point star (confetti, sparkles)",
        [](Canvas& c, const Font&) { c.Fill(Grow(Star({32, 34}, 27, 12, 5), 2), pal::kWhite); });
    add("white_sparkle", kCommon, 64, 64, kPlain, "white four-point sparkle",
        [](Canvas& c, const Font&) { c.Fill(Grow(Star({32, 32}, 29, 6, 4), 1), pal::kWhite); });

    // ---- Result screen bits ---------------------------------------------------------------------------------------
    add("stage_icon", kCommon, 80, 80, kPlain, "level of the group of five: green disc", [](Canvas& c, const Font&) {
        StageIcon(c, pal::kGreen, false);
    });
    add("stage_icon_boss", kCommon, 80, 80, kPlain, "boss level of the group: red disc with horns", [](Canvas& c, const Font&) {
        StageIcon(c, pal::kRed, true);
    });
    add("stage_icon_base", kCommon, 80, 80, kPlain, "slot under a level icon: slate disc", [](Canvas& c, const Font&) {
        StageIcon(c, Hex(0x5D6684), false);
    });
    add("guide_arrow", kCommon, 104, 130, kPlain, "shop guide arrow: orange, pointing down", GuideArrow);

    // ---- Digits ----------------------------------------------------------------------------------------------------
    for (int n = 0; n <= 9; ++n) {
        add("number_" + std::to_string(n), kCommon, 64, 88, kPlain, "digit " + std::to_string(n) + ": white with outline",
            Character(std::to_string(n)));
    }
    add("number_minus", kCommon, 64, 88, kPlain, "minus sign for the digit rows", Character("-"));

    // ---- Icons -----------------------------------------------------------------------------------------------------
    struct IconDef {
        const char* name;
        Glyph g;
        const char* what;
    };
    // Symbols keep their default colour unless one is passed, as with the silver gear or the blue
    // music note. The four arrows are one glyph turned by an angle, counter-clockwise from 0 for
    // right, so 90 points up and 270 down.
    const IconDef icons[] = {
        {"icon_coin", GLYPH(glyph::Coin(c, p)), "coin: gold with a star"},
        {"icon_cash", GLYPH(glyph::Cash(c, p)), "the shop's money: green banknote"},
        {"icon_gear", GLYPH(glyph::Gear(c, p, pal::kSilver)), "options gear"},
        {"icon_home", GLYPH(glyph::Home(c, p)), "home: white house"},
        {"icon_close", GLYPH(glyph::Cross(c, p)), "close: white cross"},
        {"icon_check", GLYPH(glyph::Check(c, p)), "tick: green"},
        {"icon_lock", GLYPH(glyph::Lock(c, p)), "lock: gold padlock"},
        {"icon_arrow_left", GLYPH(glyph::Arrow(c, p, 180)), "arrow left: white"},
        {"icon_arrow_right", GLYPH(glyph::Arrow(c, p, 0)), "arrow right: white"},
        {"icon_arrow_up", GLYPH(glyph::Arrow(c, p, 90)), "arrow up: white"},
        {"icon_arrow_down", GLYPH(glyph::Arrow(c, p, 270)), "arrow down: white"},
        {"icon_play", GLYPH(glyph::Play(c, p)), "play triangle: white"},
        {"icon_back", GLYPH(glyph::Back(c, p)), "back: white U-turn arrow"},
        {"icon_video", GLYPH(glyph::Video(c, p)), "video camera: white"},
        {"icon_gift", GLYPH(glyph::Gift(c, p)), "gift box: red with a yellow ribbon"},
        {"icon_crown", GLYPH(glyph::Crown(c, p)), "crown: gold with jewels"},
        {"icon_chest", GLYPH(glyph::Chest(c, p)), "treasure chest: wood and gold"},
        {"icon_roulette", GLYPH(glyph::Roulette(c, p)), "roulette wheel"},
        {"icon_car", GLYPH(glyph::Car(c, p)), "car: blue"},
        {"icon_speech_balloon", GLYPH(glyph::SpeechBalloon(c, p)), "speech balloon: white with dots"},
        {"icon_question", GLYPH(glyph::Question(c, p)), "question mark: white"},
        {"icon_exclamation", GLYPH(glyph::Exclamation(c, p, pal::kYellow)), "attention mark: yellow"},
        {"icon_plus", GLYPH(glyph::Plus(c, p)), "plus: white"},
        {"icon_star", GLYPH(glyph::Star(c, p)), "star: gold"},
        {"icon_heart", GLYPH(glyph::Heart(c, p)), "heart: pink (a happy customer)"},
        {"icon_clock", GLYPH(glyph::Clock(c, p)), "clock"},
        {"icon_ink", GLYPH(glyph::Ink(c, p)), "ink drop: blue (the ink upgrade)"},
        {"icon_music", GLYPH(glyph::Music(c, p, pal::kBlue)), "music note (options: music)"},
        {"icon_sound", GLYPH(glyph::Sound(c, p, pal::kBlue)), "speaker (options: sound effects)"},
        {"icon_vibration", GLYPH(glyph::Vibration(c, p, pal::kBlue)), "shaking phone (options: vibration)"},
        {"icon_privacy", GLYPH(glyph::Shield(c, p)), "shield with a tick (privacy policy)"},
        {"icon_hand", GLYPH(glyph::Hand(c, p)), "pointing hand (tap here)"},
        {"icon_skull", GLYPH(glyph::Skull(c, p)), "skull (boss)"},
        {"icon_hammer", GLYPH(glyph::Hammer(c, p)), "hammer (crusher tab)"},
        {"icon_picture", GLYPH(glyph::Picture(c, p)), "landscape picture (background tab)"},
        {"icon_bag", GLYPH(glyph::Bag(c, p)), "shopping bag (skin shop)"},
        {"icon_calendar", GLYPH(glyph::Calendar(c, p)), "calendar (daily bonus)"},
        {"icon_register", GLYPH(glyph::Register(c, p)), "cash register"},
        {"icon_goods", GLYPH(glyph::Bottle(c, p)), "goods: a bottle of car shampoo"},
        {"icon_shelf", GLYPH(glyph::Shelf(c, p)), "goods shelf"},
        {"icon_carton", GLYPH(glyph::Carton(c, p)), "cardboard box (goods stock)"},
        {"icon_bubbles", GLYPH(glyph::Bubbles(c, p)), "soap bubbles (washer)"},
        {"icon_upgrade", GLYPH(glyph::Upgrade(c, p)), "upgrade: white arrow on green"},
        {"icon_employee", GLYPH(glyph::Person(c, p)), "employee"},
        {"icon_speed", GLYPH(glyph::Bolt(c, p)), "lightning bolt (wash speed)"},
        {"icon_sparkle", GLYPH(glyph::Sparkle(c, p)), "sparkle (wash quality)"},
        {"icon_trash", GLYPH(glyph::Trash(c, p)), "trash can"},
    };
    // All of them share one canvas of 96 x 96, so the game can change one icon for another without
    // a new layout.
    for (const auto& i : icons) add(i.name, kCommon, 96, 96, kPlain, i.what, Icon(i.g));

    // ---- Signs over the shop's stations ----------------------------------------------------------------------------
    add("icon_exclamation_mark", kCommon, 112, 112, kPlain, "sign: a customer waits to pay (white ! on orange badge)",
        Sign(pal::kOrange, GLYPH(glyph::Exclamation(c, p))));
    add("icon_nocar", kCommon, 112, 112, kPlain, "sign: no car-wash customer left today (crossed-out car on grey)", NoCar);
    add("sign_wash_button", kCommon, 112, 112, kPlain, "sign: press the washer button (bubbles on blue)",
        Sign(pal::kBlue, GLYPH(glyph::Bubbles(c, p))));
    add("sign_goods_register", kCommon, 112, 112, kPlain, "sign: the goods register (register on green)",
        Sign(pal::kGreen, GLYPH(glyph::Register(c, p))));
    add("sign_upgrade", kCommon, 112, 112, kPlain, "sign: the upgrade spot (up arrow on purple)",
        Sign(pal::kPurple, GLYPH(glyph::Upgrade(c, p))));
    add("sign_goods_shelf", kCommon, 112, 112, kPlain, "sign: a shelf needs goods (shelf on yellow)",
        Sign(pal::kYellow, GLYPH(glyph::Shelf(c, p))));
    add("sign_goods_stock", kCommon, 112, 112, kPlain, "sign: fetch goods here (box on teal)",
        Sign(pal::kTeal, GLYPH(glyph::Carton(c, p))));
    add("speech_balloon", kCommon, 140, 120, kPlain, "customer speech balloon: white, tail at the bottom left",
        [](Canvas& c, const Font&) {
            const Pen p = Pen::Fit(c);
            // The tail begins at 70, inside the balloon that ends at 74. The two join into one
            // shape, and the outline goes around both without a line between them.
            const Shape s = Unite(p.Rect(6, 6, 94, 74, 22), Grow(p.Poly({{30, 70}, {50, 70}, {26, 92}}), p.L(2)));
            Sticker(c, s, pal::kWhite, p.L(5));
        });

    // ---- Flags -----------------------------------------------------------------------------------------------------
    for (int n = 0; n < kFlagCount; ++n) {
        add("NationalFlag_" + std::to_string(n), kFlags, 120, 80, kPlain, "flag: " + FlagWhat(n),
            [n](Canvas& c, const Font&) { DrawFlag(c, {0, 0, 120, 80}, n); });
    }

    // ---- Catalogue pictures ------------------------------------------------------------------------------------------
    for (int n = 0; n < kCrusherCount; ++n) {
        add("crusher_icon_" + std::to_string(n), kItems, 160, 160, kPlain, "crusher " + std::to_string(n) + ": " + CrusherWhat(n),
            [n](Canvas& c, const Font&) { DrawCrusher(c, Pen::Fit(c), n); });
    }
    // Drawn by the same glyph as the small gift icon, but at 192 pixels and kept in the picture
    // atlas.
    add("gift_box", kPictures, 192, 192, kPlain, "gift box of the gift-box screen: red with a yellow ribbon",
        [](Canvas& c, const Font&) { glyph::Gift(c, Pen::Fit(c)); });
    // A negative crusher number asks for the coin treasure. The boxes after it pass a real crusher
    // number.
    add("treasure_box_coin", kItems, 180, 180, kPlain, "treasure box of the coin treasure: chest spilling coins",
        [](Canvas& c, const Font&) { DrawTreasureBox(c, Pen::Fit(c), -1); });
    add("treasure_box_stage3", kItems, 180, 180, kPlain, "treasure box of the first treasure crusher (17)",
        [](Canvas& c, const Font&) { DrawTreasureBox(c, Pen::Fit(c), 17); });
    // Boss boxes count from 0 while their crushers start at 18, so box 0 shows crusher 18 and box
    // 19 shows crusher 37, the last of the 38. The 20 is written out here: raising kCrusherCount
    // adds crusher icons but no boxes.
    for (int k = 0; k < 20; ++k) {
        add("treasure_box_boss_" + std::to_string(k), kItems, 180, 180, kPlain,
            "treasure box of boss crusher " + std::to_string(18 + k), [k](Canvas& c, const Font&) {
                DrawTreasureBox(c, Pen::Fit(c), 18 + k);
            });
    }
    // The icons here and the previews below run over the same count and call the same drawing, so
    // each background has both. They differ in the box, inset by 4 pixels from the canvas, and in
    // the corner radius.
    for (int n = 0; n < kBackgroundCount; ++n) {
        add("bg_icon_" + std::to_string(n), kItems, 160, 160, kPlain, "background " + std::to_string(n) + " icon: " + BackgroundWhat(n),
            [n](Canvas& c, const Font&) { DrawBackground(c, {4, 4, 156, 156}, n, 26); });
    }

    // ---- Large pictures ----------------------------------------------------------------------------------------------
    for (int n = 0; n < kBackgroundCount; ++n) {
        add("bg_preview_" + std::to_string(n), kPictures, 240, 360, kPlain,
            "background " + std::to_string(n) + " sample: " + BackgroundWhat(n),
            [n](Canvas& c, const Font&) { DrawBackground(c, {4, 4, 236, 356}, n, 30); });
    }
    for (int n = 0; n < kMiniGameCount; ++n) {
        add("minigame_preview_" + std::to_string(n), kPictures, 240, 240, kPlain, "mini-game " + std::to_string(n) + ": " + MiniGameWhat(n),
            [n](Canvas& c, const Font&) { DrawMiniGame(c, Pen::Fit(c), n); });
    }
    for (int n = 0; n < kLoadingCount; ++n) {
        add("loading_obj_" + std::to_string(n), kPictures, 256, 256, kPlain, "loading picture: " + LoadingWhat(n),
            [n](Canvas& c, const Font&) { DrawLoading(c, Pen::Fit(c), n); });
    }
    // The banners are bilingual too: the English twin carries the word, and the default shows a
    // tick or a crown on the same ribbon colour.
    bilingual("result_banner", kPictures, 560, 160, kPlain, "result title of a cleared level", [](bool english) {
        return english ? Banner(pal::kBlue, "COMPLETE!") : Banner(pal::kBlue, "", GLYPH(glyph::Check(c, p, pal::kWhite)));
    });
    bilingual("perfect_banner", kPictures, 560, 160, kPlain, "result title of a perfect level", [](bool english) {
        return english ? Banner(pal::kOrange, "PERFECT!") : Banner(pal::kOrange, "", GLYPH(glyph::Crown(c, p)));
    });
    // Entered under the picture atlas like its neighbours. The loop at the end moves both twins
    // and the logo to the start atlas.
    bilingual("tap_to_start", kPictures, 480, 110, kPlain, "mini-game start prompt with a pointing hand", TapToStart);
    add("title_logo", kPictures, 640, 200, kPlain, "the game's name: CRUSHLINE in yellow-orange with a hammer", TitleLogo);
    add("roulette_board", kPictures, 480, 256, kPlain, "double-coins roulette: half dial x5 x4 x3 x2 from right to left",
        RouletteBoard);
    add("roulette_arrow", kPictures, 220, 64, kPlain, "roulette pointer: white needle pointing right, hub at the left", RouletteArrow);
    add("afterglow", kPictures, 384, 384, kPlain, "golden rays behind an opened treasure or a preview", Afterglow);

    // ---- The number font ---------------------------------------------------------------------------------------------
    // One sprite per character, named after it; as wide as the glyph plus its outline.
    for (const char* ch : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "%", ",", ".", ":", "/", "x"}) {
        // The measured width is rounded up and gets 16 pixels more. At height 64 Character holds
        // back about 13.5 pixels (39.7 * 0.24 + 4), so the character has its full measured width
        // with a little to spare.
        const int w = static_cast<int>(std::ceil(font.Measure(ch, 40))) + 16;
        add(ch, kDigits, w, 64, kPlain, std::string("number font character ") + ch, Character(ch));
    }

    // Runs after all entries are in, because it looks them up by name. Moving an entry changes its
    // atlas and leaves its size, drawing and place in the table alone.
    for (const char* name : kStartSprites) {
        auto it = std::find_if(t.begin(), t.end(), [name](const SpriteDef& d) { return d.name == name; });
        // A renamed or removed sprite stops the build of the table here, with its name in the
        // message, instead of silently staying out of the start atlas.
        if (it == t.end()) throw std::runtime_error(std::string("the start atlas names an unknown sprite: ") + name);
        it->atlas = kStart;
    }
    return t;
}

}  // namespace atlasgen
