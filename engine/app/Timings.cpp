/*
 * Collects start-up marks and per-frame samples in one process-wide state and turns them into a
 * text report. Times count from the process start: the kernel's start tick in /proc is set against
 * the boot clock. Marks are accepted until CheckInteractive sees its probe answer true, which also
 * freezes the interactive time; frames are gathered for as long as timings are on, and Report
 * takes its frame figures only from those flagged interactive. The state has no lock, so calls
 * must not overlap between threads.
 */
#include "engine/app/Timings.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

struct State {
    bool enabled = false;
    std::vector<std::pair<std::string, double>> marks;
    std::function<bool()> probe;
    std::function<const char*()> screenProbe;
    bool interactive = false;
    double interactiveMs = 0;
    std::vector<FrameSample> frames;
};

State& S() {
    // Built on the first call, so other code may use the timings while its own statics are still
    // being set up.
    static State s;
    return s;
}

double NowBootMs() {
    // The boot clock also counts time spent suspended, as the kernel's process start time does;
    // the monotonic clock would fall behind it after a suspend.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The kernel's start time of this process in ms since boot; read once.
double ProcessStartBootMs() {
    static const double start = [] {
        std::ifstream in("/proc/self/stat");
        std::string line;
        std::getline(in, line);
        // The process name stands in parentheses and may itself hold spaces or a ')', so fields
        // are counted from the last ')'.
        const size_t close = line.rfind(')');
        // Without a usable start time, the moment of this first call becomes zero for all later
        // times.
        if (close == std::string::npos) return NowBootMs();
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        // Fields after the name start at 3 (state); the start time is field 22.
        for (int i = 3; i < 22 && rest >> field; ++i) {
        }
        // The loop has consumed fields 3 to 21, so the next read yields field 22.
        unsigned long long ticks = 0;
        if (!(rest >> ticks)) return NowBootMs();
        // The value is in clock ticks: 12345 ticks at 100 per second are 123450 ms.
        return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }();
    return start;
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Rounds to the nearest rank without interpolating: for 11 values and p = 0.9, 0.9 * 10 + 0.5
    // = 9.5 picks index 9. The min keeps a p above 1 inside the vector.
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The key must include its colon, because the number is parsed straight after it: "VmRSS: 20480
// kB" gives 20.
double StatusMB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atof(line.c_str() + n) / 1024.0;  // kB
    return 0;
}

// Draw calls of the interactive frames per screen, in the order the screens
// first showed: a "group/screen" name gives a line for its group (all its
// screens' frames together) followed by one line per screen.
std::string DrawCallsPerScreen(const std::vector<FrameSample>& frames) {
    struct Tally {
        std::string name;
        std::vector<double> draws;
        std::vector<Tally> parts;
    };
    std::vector<Tally> tallies;
    // The reference lasts only until the next push into the same list, which may move its
    // elements.
    auto find = [](std::vector<Tally>& list, const std::string& name) -> Tally& {
        for (Tally& t : list)
            if (t.name == name) return t;
        list.push_back({name, {}, {}});
        return list.back();
    };
    for (const FrameSample& f : frames) {
        if (!f.interactive || !f.screen) continue;
        const std::string name = f.screen;
        const size_t slash = name.find('/');
        // "main/title" counts for "main" here and for its part "title" below. Without a slash,
        // substr takes the whole name.
        Tally& top = find(tallies, name.substr(0, slash));
        top.draws.push_back(f.drawCalls);
        // This grows top.parts, not tallies, so top stays valid.
        if (slash != std::string::npos) find(top.parts, name.substr(slash + 1)).draws.push_back(f.drawCalls);
    }
    std::string out;
    char buf[256];
    auto line = [&](const char* indent, const Tally& t) {
        // Dereferencing max_element needs a non-empty list; each tally gets a value as soon as it
        // is made.
        std::snprintf(buf, sizeof buf, "timings: %sdraw calls on %s: median %.0f, max %.0f (%zu frame%s)\n", indent,
                      t.name.c_str(), Median(t.draws), *std::max_element(t.draws.begin(), t.draws.end()),
                      t.draws.size(), t.draws.size() == 1 ? "" : "s");
        out += buf;
    };
    for (const Tally& t : tallies) {
        line("", t);
        for (const Tally& part : t.parts) line("  ", part);
    }
    return out;
}

}  // namespace

void Timings::Enable(bool on) {
    S().enabled = on;
    // Called for its side effect: it fixes the start time now, even when timings are being turned
    // off.
    ProcessStartBootMs();
}
bool Timings::Enabled() { return S().enabled; }

double Timings::SinceProcessStart() { return NowBootMs() - ProcessStartBootMs(); }

void Timings::Mark(const std::string& phase) {
    // Start-up ends with the first frame that takes taps; later work is frames'.
    if (S().enabled && !S().interactive) S().marks.emplace_back(phase, SinceProcessStart());
}

void Timings::WatchInteractive(std::function<bool()> probe) { S().probe = std::move(probe); }

bool Timings::CheckInteractive() {
    State& s = S();
    if (s.interactive) return true;
    // Works with timings off too, as it doesn't look at the enabled flag.
    if (!s.probe || !s.probe()) return false;
    s.interactive = true;
    s.interactiveMs = SinceProcessStart();
    return true;
}

bool Timings::IsInteractive() { return S().interactive; }
double Timings::InteractiveMs() { return S().interactiveMs; }

void Timings::WatchScreen(std::function<const char*()> probe) { S().screenProbe = std::move(probe); }

void Timings::AddFrame(FrameSample sample) {
    State& s = S();
    if (!s.enabled) return;
    if (!sample.screen && s.screenProbe) sample.screen = s.screenProbe();
    s.frames.push_back(sample);
}

double Timings::PeakResidentMB() { return StatusMB("VmHWM:"); }
double Timings::ResidentMB() { return StatusMB("VmRSS:"); }

std::string Timings::Report() {
    const State& s = S();
    std::string out;
    char buf[256];
    double previous = 0;
    for (const auto& [phase, ms] : s.marks) {
        // The bracketed figure is the step since the previous mark: marks at 120 and 180 ms print
        // +120.0 and +60.0.
        std::snprintf(buf, sizeof buf, "timings: %-34s %8.1f ms  (+%.1f)\n", phase.c_str(), ms, ms - previous);
        out += buf;
        previous = ms;
    }
    if (s.interactive) {
        std::snprintf(buf, sizeof buf, "timings: interactive at %.0f ms\n", s.interactiveMs);
        out += buf;
    } else {
        out += "timings: the first screen never took taps in this run\n";
    }
    std::vector<double> logic, render, draws;
    for (const FrameSample& f : s.frames) {
        // One filter feeds all three lists, so they have equal length; drew being true therefore
        // also means that draws is not empty, which max_element below relies on.
        if (!f.interactive) continue;
        logic.push_back(f.logicMs);
        render.push_back(f.renderMs);
        draws.push_back(f.drawCalls);
    }
    const bool drew = std::any_of(render.begin(), render.end(), [](double ms) { return ms > 0; });
    if (!logic.empty()) {
        std::snprintf(buf, sizeof buf, "timings: %zu interactive frames: logic median %.3f ms (90%% %.3f)", logic.size(),
                      Median(logic), Percentile(logic, 0.9));
        out += buf;
        if (drew) {
            std::snprintf(buf, sizeof buf, ", drawing median %.2f ms (CPU)", Median(render));
            out += buf;
        }
        out += "\n";
    }
    if (drew) {
        std::snprintf(buf, sizeof buf, "timings: draw calls per frame: median %.0f, max %.0f\n", Median(draws),
                      *std::max_element(draws.begin(), draws.end()));
        out += buf;
    }
    if (drew) out += DrawCallsPerScreen(s.frames);
    std::snprintf(buf, sizeof buf, "timings: resident memory %.1f MB now, peak %.1f MB\n", ResidentMB(),
                  PeakResidentMB());
    out += buf;
    return out;
}

// Drops both probes and the enabled flag as well; the cached process start survives.
void Timings::Reset() { S() = State{}; }

}  // namespace eng
