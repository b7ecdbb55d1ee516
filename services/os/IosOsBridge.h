#pragma once
#include "RecordingOsBridge.h"

// iPhone stand-in: the two native sharing functions are kept in `iosShares`; there is
// no Java bridge here.
class IosOsBridge : public RecordingOsBridge {
  public:
    IosOsBridge() : RecordingOsBridge("ios") {}
    void startActivity(const AndroidIntent&) override { missingMethod("android.content.Intent"); }
};
