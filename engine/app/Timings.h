// Start-up and frame timings for `--timings`: when each start-up phase ended,
// measured from the moment the kernel started the process (so loading the
// shared libraries counts too), the moment the first screen takes a tap
// ("interactive at N ms"), and per-frame figures of the windowed loop (game
// logic, drawing on the CPU, draw calls). Marks cost a clock read when timings
// are off and print nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct FrameSample {
    double logicMs = 0;   // the frame without its render step
    double renderMs = 0;  // the render step (CPU side, before the buffer swap)
    int drawCalls = 0;
    bool interactive = false;  // taken after the first screen took taps
    // What the frame showed, as the screen probe names it (a string that
    // lives for the whole run); null when no probe is set.
    const char* screen = nullptr;
};

class Timings {
public:
    static void Enable(bool on);
    static bool Enabled();

    // Milliseconds since the process started (the kernel's start time, which
    // is kept to a clock tick: up to 10 ms early).
    static double SinceProcessStart();

    // Records the end of a start-up phase (nothing once interactive).
    static void Mark(const std::string& phase);
    // Asked after every frame until it answers true once: then that frame is
    // the first one that takes a tap.
    static void WatchInteractive(std::function<bool()> probe);
    // Checks the probe (the frame loop calls it after each frame); true once
    // interactive.
    static bool CheckInteractive();
    static bool IsInteractive();
    static double InteractiveMs();

    // Names the screen each frame shows, so the draw calls are reported per
    // screen too. The probe returns a string that lives for the whole run;
    // "group/screen" names are summed per group as well (the main stage's
    // title, play and result frames, say). Asked once per recorded frame.
    static void WatchScreen(std::function<const char*()> probe);
    // Records a frame; its screen is taken from the probe when it has none.
    static void AddFrame(FrameSample sample);
    // The whole report, one line per phase and a few lines of frame figures.
    static std::string Report();
    // The resident-memory high-water mark of this process's own address
    // space, in MB (what the kernel keeps as VmHWM); 0 where unknown.
    static double PeakResidentMB();
    // Current resident memory, in MB; 0 where unknown.
    static double ResidentMB();

    // Forgets everything (tests).
    static void Reset();
};

}  // namespace eng
