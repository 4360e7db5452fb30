// Failures inside the frame. A behaviour, a tween, a frame task or a physics
// callback that throws is stopped where it threw; the failure is logged and counted
// and the frame goes on with everything else, the way the game treats failures:
// logged and ignored, never the end of the game.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace eng {

class Faults {
public:
    // Runs `f`; an exception out of it is reported under `where` and goes no further.
    template <class F>
    static bool Guard(const char* where, F&& f) noexcept {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            Report(where, e.what());
        } catch (...) {
            Report(where, "an exception of no standard kind");
        }
        return false;
    }

    // Counts the failure and logs it as an alert: the first ones each, then one
    // line per thousand so a callback that throws every frame cannot flood the log.
    static void Report(std::string_view where, std::string_view what) noexcept;
    // The text of the exception being handled (inside a catch block).
    static void ReportCurrent(std::string_view where) noexcept;
    static uint64_t Count();
};

}  // namespace eng
