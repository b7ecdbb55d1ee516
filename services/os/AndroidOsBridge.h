#pragma once
#include "RecordingOsBridge.h"

// Android stand-in: intents are kept in `intents`; the iOS natives do not exist here.
class AndroidOsBridge : public RecordingOsBridge {
  public:
    AndroidOsBridge() : RecordingOsBridge("android") {}
    void startActivity(const AndroidIntent& intent) override {
        intents.push_back(intent);
        std::string text = "startActivity " + intent.action + " " + intent.type;
        for (auto& e : intent.extras)
            text += " " + e.name + "=" + e.value;
        note(text);
    }
    void shareSimpleText(const std::string&) override { missingMethod("_TAG_ShareSimpleText"); }
    void shareTextWithImage(const std::string&, const std::string&) override {
        missingMethod("_TAG_ShareTextWithImage");
    }
};
