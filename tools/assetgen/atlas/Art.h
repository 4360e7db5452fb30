// The drawings. Glyphs draw into a 100 x 100 unit square through a Pen, so the
// same glyph is an icon sprite on its own and the symbol on a button face.
#pragma once

#include <string>

#include "tools/assetgen/atlas/Canvas.h"
#include "tools/assetgen/atlas/Font.h"
#include "tools/assetgen/atlas/Style.h"

namespace atlasgen {

namespace glyph {
// Symbols drawn in one colour (white unless told), with the outline.
void Gear(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Home(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Cross(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Check(Canvas& c, const Pen& p, Rgba fill = pal::kGreen);
void Arrow(Canvas& c, const Pen& p, float degrees, Rgba fill = pal::kWhite);  // 0 points right, 90 up
void Play(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Back(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);  // U-turn arrow
void Video(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Music(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Sound(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Vibration(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Hand(Canvas& c, const Pen& p);
void Question(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Exclamation(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
void Plus(Canvas& c, const Pen& p, Rgba fill = pal::kWhite);
// Pictures in their own colours.
void Coin(Canvas& c, const Pen& p);
void Cash(Canvas& c, const Pen& p);
void Lock(Canvas& c, const Pen& p);
void Gift(Canvas& c, const Pen& p, Rgba box = pal::kRed, Rgba ribbon = pal::kYellow);
void Crown(Canvas& c, const Pen& p);
void Chest(Canvas& c, const Pen& p, Rgba wood = pal::kBrown, Rgba bands = pal::kGold, bool coins = false);
void Roulette(Canvas& c, const Pen& p);
void Car(Canvas& c, const Pen& p, Rgba body = pal::kBlue);
void SpeechBalloon(Canvas& c, const Pen& p);
void Star(Canvas& c, const Pen& p, Rgba fill = pal::kGold);
void Heart(Canvas& c, const Pen& p);
void Clock(Canvas& c, const Pen& p);
void Ink(Canvas& c, const Pen& p);
void Shield(Canvas& c, const Pen& p);
void Skull(Canvas& c, const Pen& p);
void Hammer(Canvas& c, const Pen& p);
void Picture(Canvas& c, const Pen& p);
void Bag(Canvas& c, const Pen& p);
void Calendar(Canvas& c, const Pen& p);
void Register(Canvas& c, const Pen& p);
void Bottle(Canvas& c, const Pen& p);
void Shelf(Canvas& c, const Pen& p);
void Carton(Canvas& c, const Pen& p);
void Bubbles(Canvas& c, const Pen& p);
void Upgrade(Canvas& c, const Pen& p);
void Person(Canvas& c, const Pen& p);
void Bolt(Canvas& c, const Pen& p);
void Sparkle(Canvas& c, const Pen& p, Rgba fill = pal::kYellow);
void Trash(Canvas& c, const Pen& p);
}  // namespace glyph

// A sign over a shop station: a round badge with a little tail, a glyph inside.
void SignBadge(Canvas& c, const Pen& p, Rgba colour);

// Catalogue pictures (numbered families).
constexpr int kCrusherCount = 38;
void DrawCrusher(Canvas& c, const Pen& p, int n);
std::string CrusherWhat(int n);
void DrawTreasureBox(Canvas& c, const Pen& p, int crusher);  // crusher < 0: the coin treasure
constexpr int kBackgroundCount = 10;
void DrawBackground(Canvas& c, Box box, int n, float corner);
std::string BackgroundWhat(int n);
constexpr int kFlagCount = 24;
void DrawFlag(Canvas& c, Box box, int n);
std::string FlagWhat(int n);
constexpr int kMiniGameCount = 13;
void DrawMiniGame(Canvas& c, const Pen& p, int n);
std::string MiniGameWhat(int n);
constexpr int kLoadingCount = 5;
void DrawLoading(Canvas& c, const Pen& p, int n);
std::string LoadingWhat(int n);

}  // namespace atlasgen
