#pragma once
#include "RecordingOsBridge.h"

// iPhone stand-in: the two native sharing functions are kept in `iosShares`; there is
// no Java bridge here.
class IosOsBridge : public RecordingOsBridge {
  public:
    IosOsBridge() : RecordingOsBridge("ios") {}
    void startActivity(const AndroidIntent&) override { missingMethod("android.content.Intent"); }
    void shareSimpleText(const std::string& message) override {
        iosShares.push_back({message, ""});
        note("_TAG_ShareSimpleText " + message);
    }
    void shareTextWithImage(const std::string& iosPath, const std::string& message) override {
        iosShares.push_back({message, iosPath});
        note("_TAG_ShareTextWithImage " + iosPath + " " + message);
    }
};
