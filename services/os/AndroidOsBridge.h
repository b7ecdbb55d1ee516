#pragma once
#include "RecordingOsBridge.h"

// Android stand-in: intents are kept in `intents`; the iOS natives do not exist here.
class AndroidOsBridge : public RecordingOsBridge {
  public:
    AndroidOsBridge() : RecordingOsBridge("android") {}
    void shareSimpleText(const std::string&) override { missingMethod("_TAG_ShareSimpleText"); }
    void shareTextWithImage(const std::string&, const std::string&) override {
        missingMethod("_TAG_ShareTextWithImage");
    }
};
