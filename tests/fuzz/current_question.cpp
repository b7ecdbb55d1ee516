// The current-question string as the store gives it back: whatever the bytes, the
// store returns them as they were set, and the game's split and first-capital step
// take them apart without reading past a field.
#include "FuzzInput.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/util/StringUtil.h"
#include "game/questions/DataBaseAccess.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (Prefs::useMemory(), true);
    (void)once;
    const std::string stored = fuzz::text(data, size);
    DataBaseAccess::savePreguntaActual(stored);
    if (DataBaseAccess::getPreguntaActual() != stored) std::abort();
    std::vector<std::string> f = StringUtil::split(DataBaseAccess::getPreguntaActual(), ';');
    std::string joined;
    for (size_t i = 0; i < f.size(); ++i)
        joined += (i ? ";" : "") + f[i];
    if (joined != stored) std::abort(); // the split loses and adds nothing
    if (f.size() > 1) (void)StringUtil::firtsCapital(f[1]);
    (void)StringUtil::deleteFinalDOT(stored);
    return 0;
}
