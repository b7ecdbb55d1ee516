// The settings file: any content loads, and a setting reads back as text or a flag.
#include "FuzzInput.h"
#include "framework/config/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::writeFile(GameConfig::FILE_NAME, data, size);
    GameConfig::resetForTests();
    GameConfig::load(path);
    for (const char* key : {"debug", "support_email", "ads", "a", ""}) {
        (void)GameConfig::get(key, "default");
        (void)GameConfig::flag(key, false);
    }
    return 0;
}
