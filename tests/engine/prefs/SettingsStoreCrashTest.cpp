// Kills a process in the middle of saving, again and again, and checks that the file
// always opens clean and holds every save that had returned: all of it, or nothing newer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
// and only then tell the parent that iteration is complete.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dir, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = SettingsStore::Open(dir);
    if (!store->OpenMessage().empty()) _exit(2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = store->GetInt(Key(0)) + 1; std::chrono::steady_clock::now() < giveUp; ++i) {
        for (int k = 0; k < kKeys; ++k) store->SetInt(Key(k), i);
        if (!store->Save()) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

int LastReported(int readFd) {
    int last = -1, value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

}  // namespace

TEST(SettingsStoreCrash, EverySaveThatReturnedSurvivesAKillAndNoSaveIsHalfWritten) {
    PrefsTestDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(1, 30);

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
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself with code " << WEXITSTATUS(status);
        completed = std::max(completed, LastReported(fds[0]));
        close(fds[0]);

        auto store = SettingsStore::Open(dir.path());
        ASSERT_EQ(store->OpenMessage(), "");
        const int first = store->GetInt(Key(0), 0);
        EXPECT_GE(first, completed);
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store->GetInt(Key(k), 0), first) << Key(k);
    }
    RecordProperty("completed_saves", completed);
    EXPECT_GT(completed, 0) << "no save completed before a kill; the test proved nothing";
}
