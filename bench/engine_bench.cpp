// Cost of one headless frame of a scene with 1,000 objects and components, and of
// preferences reads and writes on the SQLite file.
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferencesStore.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {
struct Spinner : Component {
    float angle = 0;
    void onUpdate() override { angle += float(Runtime::instance().clock().deltaTime()); }
    void onFixedStep() override { angle *= 0.999f; }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    Runtime::resetForTests();
    Runtime& rt = Runtime::instance();
    rt.registerScene("Bench", [](Runtime& r) {
        for (int i = 0; i < 100; ++i) {
            SceneObject* root = r.createObject("root" + std::to_string(i));
            root->addComponent<Spinner>();
            for (int k = 0; k < 9; ++k)
                root->createChild("c" + std::to_string(k))->addComponent<Spinner>();
        }
    });
    rt.loadSceneNow("Bench");
    for (auto _ : state)
        rt.frame(1.0 / 60);
    Runtime::resetForTests();
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

std::string benchFile() {
    return (std::filesystem::temp_directory_path() /
            ("marlune-bench-" + std::to_string(getpid()) + ".db"))
        .string();
}

void BM_PrefsGet(benchmark::State& state) {
    std::string path = benchFile();
    {
        PreferencesStore s(path);
        s.setInt("game_coins", 250);
        for (auto _ : state)
            benchmark::DoNotOptimize(s.getInt("game_coins"));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PrefsGet)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetDurable(benchmark::State& state) {
    std::string path = benchFile();
    {
        PreferencesStore s(path);
        int i = 0;
        for (auto _ : state)
            s.setInt("game_coins", ++i);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PrefsSetDurable)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
