#include "engine/app/FrameLayout.h"
#include "engine/app/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "frontends/Frontends.h"
#include "frontends/headless/ScriptRunner.h"
#include <fstream>
#include <iostream>

#include "render/FrameRenderer.h"

int runHeadless(const FrontendOptions& o) {
    Runtime& rt = Runtime::instance();
    if (!rt.loadSceneNow(o.firstScene)) return 2;
    ScriptRunner runner(std::cout, std::cerr);
    installSceneCapture();
    // The shot shows what a window of the screen's size would.
    std::optional<Texture> laidOut;
    runner.setFrameSource([&laidOut]() -> const Texture* {
        int w = Screen::width(), h = Screen::height();
        FrameRenderer& frames = FrameRenderer::shared();
        FrameLayout layout = FrameLayout::of(w, h);
        // A screen of the frame's own size shows the frame as it is: the one the renderer
        // just kept as the last frame, not a copy of it.
        if (layout.x == 0 && layout.y == 0 && layout.w == w && layout.h == h) {
            if (!frames.render(layout.scale)) return nullptr;
            const Texture* last = FrameCapture::last();
            if (last && last->width == w && last->height == h) return last;
            laidOut = frames.toTexture();
            return &*laidOut;
        }
        laidOut = renderScene(w, h, frames);
        return laidOut ? &*laidOut : nullptr;
    });
    if (o.script.empty()) {
        std::cerr << "--headless needs --script FILE (or - for standard input)" << std::endl;
        return 2;
    }
    int rc = 0;
    if (o.script == "-") {
        rc = runner.run(std::cin);
    } else if (std::ifstream f(o.script); f) {
        rc = runner.run(f);
    } else {
        std::cerr << "cannot read script '" << o.script << "'" << std::endl;
        rc = 2;
    }
    // Also after a failed command: what the scene settles on its way out is kept.
    rt.shutdown();
    return rc;
}
