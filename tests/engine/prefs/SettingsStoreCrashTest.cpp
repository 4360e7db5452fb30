// Kills a process in the middle of saving, again and again, and checks that the file
// always opens clean and holds every save that had returned: all of it, or nothing newer.
//
// The kills follow the child's progress, not the clock: each round waits until the
// child has reported a drawn number of further saves, then kills it after a drawn
// pause of up to two milliseconds, so that kills land at every point of a save. The
// draws come from a fixed seed; a slow or busy machine changes where they land, never
// whether the test can pass.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/prefs/SettingsStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

using eng::SettingsStore;

namespace {

constexpr int kKeys = 100;
constexpr int kRounds = 20;

std::string Key(int i) { return "K" + std::to_string(i); }

// Child: continue from what is on disk, write the next iteration to every key, save,
// and only then tell the parent that iteration is complete. It runs until killed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dir, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) _exit(5);  // the parent is already gone
    auto store = SettingsStore::Open(dir);
    if (!store->OpenMessage().empty()) _exit(2);
    for (int i = store->GetInt(Key(0)) + 1;; ++i) {
        for (int k = 0; k < kKeys; ++k) store->SetInt(Key(k), i);
        if (!store->Save()) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

}  // namespace

TEST(SettingsStoreCrash, EverySaveThatReturnedSurvivesAKillAndNoSaveIsHalfWritten) {
    PrefsTestDir dir;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> savesBeforeKill(1, 4);
    std::uniform_int_distribution<int> pauseUs(0, 2000);

    int completed = 0;  // highest iteration any child reported as saved
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(dir.path(), fds[1]);
        }
        close(fds[1]);
        const int waitFor = savesBeforeKill(rng);
        bool childAlive = true;
        for (int seen = 0, value = 0; seen < waitFor; ++seen) {
            if (read(fds[0], &value, sizeof value) != sizeof value) {
                childAlive = false;
                break;
            }
            completed = std::max(completed, value);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(childAlive && WIFSIGNALED(status)) << "the child stopped by itself with code " << WEXITSTATUS(status);
        // Saves reported after the wait still count as returned.
        for (int value = 0; read(fds[0], &value, sizeof value) == sizeof value;) completed = std::max(completed, value);
        close(fds[0]);

        auto store = SettingsStore::Open(dir.path());
        ASSERT_EQ(store->OpenMessage(), "");
        const int first = store->GetInt(Key(0), 0);
        EXPECT_GE(first, completed);
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store->GetInt(Key(k), 0), first) << Key(k);
    }
    RecordProperty("completed_saves", completed);
}
