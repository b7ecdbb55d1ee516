/*
 * Keeps each request in a public list and then passes a one-line description to note, which logs
 * it under the platform's name. The lists are only appended to here, so they hold the requests in
 * call order, repeats included.
 */
#include "RecordingOsBridge.h"
#include "engine/log/Log.h"

void RecordingOsBridge::note(const std::string& what) const {
    Log::info("[" + platform_ + "] " + what);
}

void RecordingOsBridge::startActivity(const AndroidIntent& intent) {
    intents.push_back(intent);
    // An extra named a with value b is appended as " a=b", in the intent's order.
    std::string text = "startActivity " + intent.action + " " + intent.type;
    for (auto& e : intent.extras)
        text += " " + e.name + "=" + e.value;
    note(text);
}

void RecordingOsBridge::shareSimpleText(const std::string& message) {
    iosShares.push_back({message, ""});
    note("_TAG_ShareSimpleText " + message);
}

void RecordingOsBridge::shareTextWithImage(const std::string& iosPath, const std::string& message) {
    iosShares.push_back({message, iosPath});
    note("_TAG_ShareTextWithImage " + iosPath + " " + message);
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
    // Recording has no way to be refused, so callers see a copy that worked.
    return true;
}
