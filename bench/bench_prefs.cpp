// Settings store costs: the in-memory reads and writes the game makes every frame, and
// the save a result screen makes (about a hundred changed keys at worst). The save
// should stay well under 5 ms so that it never costs a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/SettingsStore.h"

using eng::SettingsStore;

namespace {

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crushline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_GetInt(benchmark::State& state) {
    auto store = SettingsStore::InMemory();
    for (int i = 0; i < 200; ++i) store->SetInt("PREF_KEY_" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("PREF_KEY_150"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    auto store = SettingsStore::InMemory();
    for (int i = 0; i < 200; ++i) store->SetInt("PREF_KEY_" + std::to_string(i), i);
    int v = 0;
    for (auto _ : state) store->SetInt("PREF_KEY_150", ++v);
}
BENCHMARK(BM_SetInt);

// On a real file: WAL + synchronous=FULL, so each save includes an fsync.
void BM_Save100ChangedKeys(benchmark::State& state) {
    BenchDir dir;
    auto store = SettingsStore::Open(dir.path());
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("PREF_KEY_" + std::to_string(i));
    for (const auto& key : keys) store->SetInt(key, 0);
    store->Save();

    int v = 0;
    for (auto _ : state) {
        ++v;
        for (int i = 0; i < 100; ++i) store->SetInt(keys[static_cast<size_t>(i)], v);
        if (!store->Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save100ChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
