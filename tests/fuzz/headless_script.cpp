// Headless scripts: any lines run or are refused with a message, on a small scene with
// a button and a text. Waits longer than a few frames are left out so the fuzzer
// spends its time on the parsing, not on empty frames.
#include "FuzzInput.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontends/headless/ScriptRunner.h"
#include "support/ResetProcessState.h"
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {
bool longRun(const std::string& line) {
    for (const char* cmd : {"wait", "frames"}) {
        size_t at = line.find(cmd);
        if (at == std::string::npos) continue;
        double v = std::strtod(line.c_str() + at + std::string(cmd).size(), nullptr);
        if (v > 120 || (std::string(cmd) == "wait" && v > 2)) return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetProcessState();
    Runtime& rt = Runtime::instance();
    rt.registerScene("Fuzz", [](Runtime& r) {
        SceneObject* root = r.createObject("Canvas");
        SceneObject* b = r.createObject("Button");
        b->setParent(root);
        b->addComponent<Button>();
        SceneObject* t = r.createObject("Label");
        t->setParent(root);
        t->addComponent<Text>()->text = "hello";
    });
    if (!rt.loadSceneNow("Fuzz")) std::abort();
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    std::istringstream in(fuzz::text(data, size));
    std::string line;
    while (std::getline(in, line)) {
        if (longRun(line)) continue;
        if (!runner.execute(line) && runner.lastError().empty()) std::abort();
    }
    return 0;
}
