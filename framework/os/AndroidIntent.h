#pragma once
#include <string>
#include <vector>

// An intent as the share code builds it through the Java bridge: action, type and
// extras in the order they were put. Values of the Android constants the game uses.
struct AndroidIntent {
    static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";

    struct Extra {
        std::string name;
        std::string value;
        bool isUri = false; // made with Uri.parse, not a plain string
        bool operator==(const Extra&) const = default;
    };

    std::string action;
    std::string type;
    std::vector<Extra> extras;

    void setAction(const std::string& a) { action = a; }
    void setType(const std::string& t) { type = t; }
    void putExtra(const std::string& name, const std::string& value) {
        extras.push_back({name, value, false});
    }
    void putExtraUri(const std::string& name, const std::string& uri) {
        extras.push_back({name, uri, true});
    }
    // The last value put under `name`, or nullptr.
    const Extra* extra(const std::string& name) const {
        for (auto it = extras.rbegin(); it != extras.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};
