/*
 * Counts failures across the process and logs a thinned-out share of them through Log::Alert.
 * ReportCurrent turns the exception in flight into text and hands it to Report.
 */
#include "engine/core/Faults.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::atomic<uint64_t> gCount{0};
constexpr uint64_t kEachOfTheFirst = 20;
}  // namespace

void Faults::Report(std::string_view where, std::string_view what) noexcept {
    const uint64_t n = ++gCount;
    // Failures 1 to 20 are each logged, 21 to 999 are only counted, and 1000, 2000 and so on are
    // logged with the total.
    if (n > kEachOfTheFirst && n % 1000 != 0) return;
    try {
        std::string line = "crushline: " + std::string(where) + " threw (" + std::string(what) +
                           "); it was stopped there and the game goes on";
        if (n > kEachOfTheFirst) line += " (" + std::to_string(n) + " such failures so far)";
        Log::Alert(line);
    } catch (...) {
        // Out of memory while reporting: the count still holds it.
    }
}

void Faults::ReportCurrent(std::string_view where) noexcept {
    try {
        // Rethrowing recovers the exception's type. With no exception being handled, this would
        // end the process.
        throw;
    } catch (const std::exception& e) {
        Report(where, e.what());
    } catch (...) {
        Report(where, "an exception of no standard kind");
    }
}

uint64_t Faults::Count() { return gCount.load(); }

}  // namespace eng
