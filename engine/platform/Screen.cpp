/*
 * Holds one drawable size for the whole process; SetSize skips a zero or negative side, keeping
 * its previous value.
 */
#include "engine/platform/Screen.h"

namespace eng {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
void Screen::SetSize(int width, int height) {
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}

}  // namespace eng
