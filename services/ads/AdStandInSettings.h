#pragma once
#include <functional>
#include <optional>
#include <string>

// How the stand-in ad networks behave: whether they have an ad to give, whether loads
// or displays fail, and how the house advertisement looks. Tests set the fields; the
// game reads them from its settings (fromLookup).
struct AdStandInSettings {
    using Lookup = std::function<std::optional<std::string>(const std::string& key)>;
    using Translate = std::function<std::string(const std::string& tag)>;

    bool fill = true;                        // "ads_fill": 0 = no ad to give
    std::optional<std::string> loadError;    // "ads_load_error": every load fails with it
    std::optional<std::string> displayError; // "ads_display_error": every show fails with it
    double closeDelaySeconds = 3;            // "ads_close_delay": until the close control shows
    double videoSeconds = 5;                 // "ads_video_seconds": a rewarded video's length
    // "consent": what the consent stand-in finds (required, not_required, error,
    // form_error); required asks the player once and keeps the answer.
    enum class Consent { Required, NotRequired, Error, FormError } consent = Consent::Required;
    int eventDelayMs = 120; // how long the network takes to answer
    std::string clickUrl;   // opened when the player taps the advertisement
    Translate translate;    // tag to text: ad_house_title, ad_close, ...

    std::string text(const std::string& tag, const std::string& fallback) const {
        if (!translate) return fallback;
        std::string t = translate(tag);
        return t.empty() || t == tag ? fallback : t;
    }

    // Unknown or malformed values keep the defaults.
    static AdStandInSettings fromLookup(const Lookup& get) {
        AdStandInSettings s;
        if (!get) return s;
        if (auto v = get("ads_fill")) s.fill = *v != "0" && *v != "false";
        if (auto v = get("ads_load_error"); v && !v->empty()) s.loadError = *v;
        if (auto v = get("ads_display_error"); v && !v->empty()) s.displayError = *v;
        if (auto v = get("ads_close_delay")) {
            try {
                double d = std::stod(*v);
                if (d >= 0 && d <= 60) s.closeDelaySeconds = d;
            } catch (...) {
            }
        }
        if (auto v = get("ads_video_seconds")) {
            try {
                double d = std::stod(*v);
                if (d > 0 && d <= 120) s.videoSeconds = d;
            } catch (...) {
            }
        }
        if (auto v = get("consent")) {
            if (*v == "not_required")
                s.consent = Consent::NotRequired;
            else if (*v == "error")
                s.consent = Consent::Error;
            else if (*v == "form_error")
                s.consent = Consent::FormError;
        }
        return s;
    }
};
