#pragma once
#include <initializer_list>
#include <set>
#include <string>

// Which URLs the game hands to the OS. Text from outside (remote notices) may reach
// the opener, so only known schemes pass, with no control characters, and web
// addresses need a host.
class UrlPolicy {
  public:
    // Schemes any caller may open.
    static std::set<std::string> webSchemes() { return {"http", "https", "mailto"}; }

    // The lower-cased scheme, or "" when the text does not start with one.
    static std::string schemeOf(const std::string& url) {
        auto colon = url.find(':');
        if (colon == std::string::npos || colon == 0) return "";
        std::string s;
        for (size_t i = 0; i < colon; ++i) {
            char c = url[i];
            bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
            if (!letter && (i == 0 || !other)) return "";
            s += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        return s;
    }

    static bool isAllowed(const std::string& url, const std::set<std::string>& schemes) {
        for (unsigned char c : url)
            if (c < 0x20 || c == 0x7f) return false;
        std::string scheme = schemeOf(url);
        if (scheme.empty() || !schemes.count(scheme)) return false;
        std::string rest = url.substr(scheme.size() + 1);
        if (scheme == "http" || scheme == "https") {
            if (rest.rfind("//", 0) != 0) return false;
            auto hostEnd = rest.find_first_of("/?#", 2);
            std::string host =
                rest.substr(2, hostEnd == std::string::npos ? std::string::npos : hostEnd - 2);
            return !host.empty() && host.find('@') == std::string::npos;
        }
        return !rest.empty();
    }
};
