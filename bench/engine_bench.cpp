// Cost of one headless frame of a scene with 1,000 objects and components, and of
// preferences reads and writes on the SQLite file.
#include "bench/RatioReport.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferencesStore.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Each override does one small piece of arithmetic, so the timings show mostly the cost of
// reaching the components. onLateUpdate() is not overridden, so those calls end in the base class.
struct Spinner : Component {
    float angle = 0;
    void onUpdate() override { angle += float(Runtime::instance().clock().deltaTime()); }
    void onFixedStep() override { angle *= 0.999f; }
};

// A fresh runtime with 100 roots of 10 objects, each with one spinner.
Runtime& loadSpinners() {
    // Starting from a reset runtime keeps objects of an earlier benchmark out of the count.
    Runtime::resetForTests();
    Runtime& rt = Runtime::instance();
    rt.registerScene("Bench", [](Runtime& r) {
        for (int i = 0; i < 100; ++i) {
            // One root and nine children, a hundred times over, make the 1,000 objects.
            SceneObject* root = r.createObject("root" + std::to_string(i));
            root->addComponent<Spinner>();
            for (int k = 0; k < 9; ++k)
                root->createChild("c" + std::to_string(k))->addComponent<Spinner>();
        }
    });
    rt.loadSceneNow("Bench");
    return rt;
}

void BM_FrameWith1000Objects(benchmark::State& state) {
    Runtime& rt = loadSpinners();
    // The same step is passed on each iteration, so the simulated time does not depend on the
    // machine's speed.
    for (auto _ : state)
        rt.frame(1.0 / 60);
    Runtime::resetForTests();
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

// The same scene's components called directly: a fixed step, an update and a late
// update each, through the virtual calls and nothing else.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Runtime& rt = loadSpinners();
    // The pointers are gathered before timing starts, so the loop below walks a flat array and not
    // the object tree. One level of children is enough for what loadSpinners() builds. The runtime
    // owns the components, so the pointers must not be used after the reset at the end.
    std::vector<Component*> components;
    for (SceneObject* root : rt.roots()) {
        components.push_back(root->components().front().get());
        for (auto& child : root->children())
            components.push_back(child->components().front().get());
    }
    for (auto _ : state) {
        for (Component* c : components)
            c->onFixedStep();
        for (Component* c : components)
            c->onUpdate();
        for (Component* c : components)
            c->onLateUpdate();
        // Makes the compiler treat the written angles as observed, so it cannot drop the work.
        benchmark::ClobberMemory();
    }
    Runtime::resetForTests();
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// The process id keeps two runs apart. Benchmarks within one run share the name, so each removes
// the file when it is done.
std::string benchFile() {
    return (std::filesystem::temp_directory_path() /
            ("marlune-bench-" + std::to_string(getpid()) + ".db"))
        .string();
}

void BM_PrefsGet(benchmark::State& state) {
    std::string path = benchFile();
    {
        // The inner block closes the store before its file is removed.
        PreferencesStore s(path);
        s.setInt("game_coins", 250);
        for (auto _ : state)
            benchmark::DoNotOptimize(s.getInt("game_coins"));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PrefsGet)->Unit(benchmark::kMicrosecond);

// The same read as BM_PrefsGet with one statement prepared once on the store's file.
void BM_PrefsGetPreparedOnce(benchmark::State& state) {
    std::string path = benchFile();
    {
        PreferencesStore s(path);
        s.setInt("game_coins", 250);
        sqlite3* db = nullptr;
        // Opened after setInt() so the table and the row exist. Without SQLITE_OPEN_CREATE a
        // missing file is an error, not a new empty database.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        const std::string key = "game_coins";
        for (auto _ : state) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so key has to outlive
            // the loop.
            sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
            int32_t value = 0;
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1)
                value = sqlite3_column_int(st, 1);
            // A statement that has been stepped refuses new bindings until it is reset, so the
            // next iteration depends on this.
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            benchmark::DoNotOptimize(value);
        }
        // The statement goes first: sqlite3_close() refuses to close a connection that still has
        // one.
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PrefsGetPreparedOnce)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetDurable(benchmark::State& state) {
    std::string path = benchFile();
    {
        PreferencesStore s(path);
        int i = 0;
        // The number changes on each iteration, so no write repeats the value already stored.
        for (auto _ : state)
            s.setInt("game_coins", ++i);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PrefsSetDurable)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    // The names must equal the registered ones, because runWithRatios() passes over a pair it has
    // no time for, as when a filter leaves one out. With a target of 20, a plain loop of 5 us
    // allows a frame of up to 100 us.
    return bench::runWithRatios(argc, argv,
                                {{"BM_FrameWith1000Objects", "BM_PlainVirtualLoop", 20},
                                 {"BM_PrefsGet", "BM_PrefsGetPreparedOnce", 1.3}});
}
