// The software renderer on a busy screen: 30 widgets (cards, buttons, icons, a timer
// fill) and 20 lines of text in a 540 x 960 frame.
#include "bench/RatioReport.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Gradient.h"
#include "render/FillMask.h"
#include "render/FrameRenderer.h"
#include "render/Painter.h"
#include "render/TextLayout.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {
Image* timer = nullptr;
Image* bar = nullptr; // the countdown's bar, as the game scene has it
constexpr RectF BAR{24, 240, 492, 14};

void buildBusyScene(Runtime& rt) {
    SceneObject* canvas = rt.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->setRect(0, 0, 540, 960);
    canvas->addComponent<Image>()->color = Color::rgb(0x1F, 0x2A, 0x4D);
    const char* lines[] = {"Which planet is the largest in the solar system?",
                           "Jupiter",
                           "Saturn",
                           "Neptune",
                           "Mars",
                           "ดาวเคราะห์ดวงใดใหญ่ที่สุด",
                           "Какая планета самая большая?",
                           "Science and nature",
                           "Question 7 of 10",
                           "1250 points"};
    int widgets = 1;
    for (int i = 0; i < 20; ++i) {
        SceneObject* row = canvas->createChild("Row" + std::to_string(i));
        row->setRect(24, 24 + i * 46.f, 492, 42);
        if (i % 2 == 0 && widgets < 30) {
            auto* card = row->addComponent<Image>();
            card->color = Color::white();
            card->cornerRadius = 16;
            row->addComponent<Button>();
            ++widgets;
        }
        SceneObject* label = row->createChild("Text");
        label->setRect(12, 0, 468, 42);
        auto* t = label->addComponent<Text>();
        t->text = lines[i % 10];
        t->fontSize = 20;
        t->color = i % 2 == 0 ? Color::rgb(0x32, 0x32, 0x32) : Color::white();
    }
    const char* icons[] = {"coin", "star",          "star_empty", "sound_on",
                           "back", "theme_science", "flag_th",    "cup"};
    while (widgets < 29) {
        int k = widgets;
        SceneObject* o = canvas->createChild("Icon" + std::to_string(k));
        o->setRect(24 + (k % 9) * 56.f, 900, 48, 48);
        auto* img = o->addComponent<Image>();
        img->sprite = Resources::sprite(icons[k % 8]);
        ++widgets;
    }
    SceneObject* t = canvas->createChild("Timer");
    t->setRect(220, 840, 100, 100);
    timer = t->addComponent<Image>();
    timer->color = Color::rgb(0xFF, 0xC9, 0x40);
    timer->type = Image::Type::Filled;
    timer->fillMethod = Image::FillMethod::Radial360;
    timer->setFillAmount(0.6f);
    SceneObject* b = canvas->createChild("TimeBar");
    b->setRect(BAR.x, BAR.y, BAR.w, BAR.h);
    bar = b->addComponent<Image>();
    bar->color = Color::rgb(0x4C, 0xAF, 0x50);
    bar->cornerRadius = 7;
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
}

// The window's surface, where frames are pushed.
SurfacePtr& screen() {
    static SurfacePtr s = makeRgbaSurface(540, 960);
    return s;
}
void push(SDL_Surface* frame, const SDL_Rect& r) {
    SDL_Rect src = r, dst = r;
    SDL_BlitSurface(frame, &src, screen().get(), &dst);
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
    Runtime::instance().registerScene("Busy", buildBusyScene);
    Runtime::instance().loadSceneNow("Busy");
    FrameRenderer::shared().setCaptureFrames(false);
}

// Every frame drawn again from the caches (decoded pictures, laid-out text).
void BM_FullRedraw(benchmark::State& state) {
    setUp();
    FrameRenderer& r = FrameRenderer::shared();
    r.render(1);
    for (auto _ : state) {
        r.invalidate();
        benchmark::DoNotOptimize(r.render(1));
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// The first frame of a screen: every text laid out and every picture decoded.
void BM_FullRedrawColdCaches(benchmark::State& state) {
    setUp();
    FrameRenderer& r = FrameRenderer::shared();
    for (auto _ : state) {
        r.clearCaches();
        benchmark::DoNotOptimize(r.render(1));
    }
}
BENCHMARK(BM_FullRedrawColdCaches)->Unit(benchmark::kMicrosecond);

// A countdown frame: only the timer's fill changed.
void BM_TimerTick(benchmark::State& state) {
    setUp();
    FrameRenderer& r = FrameRenderer::shared();
    float f = 1;
    for (auto _ : state) {
        f = f <= 0.01f ? 1 : f - 0.01f;
        timer->setFillAmount(f);
        benchmark::DoNotOptimize(r.render(1));
    }
}
BENCHMARK(BM_TimerTick)->Unit(benchmark::kMicrosecond);

// A countdown tick as the window sees it: the bar one pixel shorter, the frame brought
// up to date and what changed pushed to the screen.
void BM_CountdownTick(benchmark::State& state) {
    setUp();
    FrameRenderer& r = FrameRenderer::shared();
    SDL_Surface* frame = r.render(1);
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    int px = 492;
    for (auto _ : state) {
        px = px <= 1 ? 492 : px - 1;
        bar->setFillAmount(float(px) / 492);
        frame = r.render(1);
        for (const SDL_Rect& d : r.lastDirty())
            push(frame, d);
    }
}
BENCHMARK(BM_CountdownTick)->Unit(benchmark::kMicrosecond);

// The floor under it: the bar alone painted again in its place and pushed.
void BM_PushBarOnly(benchmark::State& state) {
    setUp();
    SDL_Surface* frame = FrameRenderer::shared().render(1);
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_Rect box{int(BAR.x), int(BAR.y), int(BAR.w), int(BAR.h)};
    Painter paint(frame);
    int px = 492;
    for (auto _ : state) {
        px = px <= 1 ? 492 : px - 1;
        FillMask mask(Image::FillMethod::Horizontal, 0, true, float(px) / 492, BAR.x, BAR.y, BAR.w,
                      BAR.h);
        paint.fillRect(BAR.x, BAR.y, BAR.w, BAR.h, Color::rgb(0x1F, 0x2A, 0x4D));
        paint.fillRect(BAR.x, BAR.y, BAR.w, BAR.h, bar->color, 7, &mask);
        push(frame, box);
    }
}
BENCHMARK(BM_PushBarOnly)->Unit(benchmark::kMicrosecond);

// How a tick was drawn before frames were redrawn in part: the whole frame, all pushed.
void BM_CountdownTickWholeFrame(benchmark::State& state) {
    setUp();
    FrameRenderer& r = FrameRenderer::shared();
    int px = 492;
    for (auto _ : state) {
        px = px <= 1 ? 492 : px - 1;
        bar->setFillAmount(float(px) / 492);
        r.invalidate();
        SDL_Surface* frame = r.render(1);
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        push(frame, {0, 0, frame->w, frame->h});
    }
}
BENCHMARK(BM_CountdownTickWholeFrame)->Unit(benchmark::kMicrosecond);

// Nothing changed: the scene is fingerprinted and the last frame kept.
void BM_UnchangedFrame(benchmark::State& state) {
    setUp();
    FrameRenderer& r = FrameRenderer::shared();
    r.render(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.render(1));
    state.counters["redrew"] = r.lastRedrew();
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);
// Line cutting of one word of N characters (pasted text, a broken translation) in an
// answer card's line: it grows with N, not with N squared.
void BM_LongWordLayout(benchmark::State& state) {
    setUp();
    std::string word;
    for (int64_t i = 0; i < state.range(0); ++i)
        word += char('a' + i % 26);
    for (auto _ : state) {
        TextLayout layout(word, 24, false, true, 444);
        benchmark::DoNotOptimize(layout.lines().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongWordLayout)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A question as the game shows it, wrapped in its card.
void BM_QuestionLayout(benchmark::State& state) {
    setUp();
    const std::string question =
        "Which planet of the solar system has the most moons known today, ahead of Saturn?";
    for (auto _ : state) {
        TextLayout layout(question, 30, false, true, 444);
        benchmark::DoNotOptimize(layout.lines().size());
    }
}
BENCHMARK(BM_QuestionLayout)->Unit(benchmark::kMicrosecond);

// The screens' background drawn again at frame scale N: one full-screen graphic coloured
// by a Gradient, against the same graphic in one flat colour. Last: it loads its own scene.
Gradient* backdrop = nullptr;
void BM_Background(benchmark::State& state, bool gradient) {
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        Runtime::instance().registerScene("Backdrop", [](Runtime& rt) {
            SceneObject* canvas = rt.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->setRect(0, 0, 540, 960);
            canvas->addComponent<Image>()->color = Color::white();
            backdrop = canvas->addComponent<Gradient>();
            backdrop->StartColor = {0x1F, 0x2A, 0x4D, 255};
            backdrop->EndColor = {0x2C, 0x3E, 0x73, 255};
        });
        Runtime::instance().loadSceneNow("Backdrop");
    }
    backdrop->setEnabled(gradient);
    FrameRenderer& r = FrameRenderer::shared();
    float scale = float(state.range(0));
    for (auto _ : state) {
        r.invalidate();
        benchmark::DoNotOptimize(r.render(scale));
    }
}
BENCHMARK_CAPTURE(BM_Background, gradient, true)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Background, flat, false)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_CountdownTick", "BM_PushBarOnly", 2.0},
                                 {"BM_CountdownTickWholeFrame", "BM_PushBarOnly", 2.0}});
}
