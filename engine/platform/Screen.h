// The size of the game's drawable area in pixels. The windowed backend keeps it
// in step with the window (drawable pixels, so high-DPI screens report their real
// size); the headless backend keeps the size it was given (default 450 x 800,
// the portrait window the game opens on a desktop).
#pragma once

namespace eng {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;
};

}  // namespace eng
