// A reply of the notice service: any body splits into fields; a reply the dialog would
// keep (more than four fields, none with a ';') is stored as the record is, and shown
// at the next start.
#include "FuzzInput.h"
#include "NoticeScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> fields = DialogNotification::JSonToArray(fuzz::text(data, size));
    if (fields.size() <= 4) return 0;
    std::string record;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].find(';') != std::string::npos) return 0;
        record += (i ? ";" : "") + fields[i];
    }
    fuzz::showStoredNotice(record);
    return 0;
}
