// The notice stored at an earlier start ("text_information2"): any record is shown or
// passed over at the next start without a fault.
#include "FuzzInput.h"
#include "NoticeScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::showStoredNotice(fuzz::text(data, size));
    return 0;
}
