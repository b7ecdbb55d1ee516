#include "RecordingOsBridge.h"
#include "engine/log/Log.h"

void RecordingOsBridge::note(const std::string& what) const {
    Log::info("[" + platform_ + "] " + what);
}

void RecordingOsBridge::setSleepTimeout(int value) {
    sleepTimeouts.push_back(value);
    note("sleep timeout " + std::to_string(value));
}

void RecordingOsBridge::openURL(const std::string& url) {
    openedUrls.push_back(url);
    note("open " + url);
}

bool RecordingOsBridge::copyToClipboard(const std::string& text) {
    clipboard.push_back(text);
    note("clipboard " + text);
    return true;
}
