#include "../../engine/core/Runtime.h"
#include "../../engine/log/Log.h"
#include "../Frontends.h"
#include "ScriptRunner.h"
#include <fstream>
#include <iostream>

#include "../../render/FrameRenderer.h"

int runHeadless(const FrontendOptions& o) {
    Runtime& rt = Runtime::instance();
    if (!rt.loadSceneNow(o.firstScene)) return 2;
    ScriptRunner runner(std::cout, std::cerr);
    runner.setRenderer([] { return renderCurrentFrame(); });
    if (o.script.empty()) {
        std::cerr << "--headless needs --script FILE (or - for standard input)" << std::endl;
        return 2;
    }
    if (o.script == "-") return runner.run(std::cin);
    std::ifstream f(o.script);
    if (!f) {
        std::cerr << "cannot read script '" << o.script << "'" << std::endl;
        return 2;
    }
    return runner.run(f);
}
