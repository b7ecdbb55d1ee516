#include "SvgSize.h"
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {
// The value of attribute `name` in the tag text, or false when it is absent.
bool attribute(const std::string& tag, const char* name, std::string& value) {
    const std::string key = name;
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        // A whole attribute name: "width" is not the end of "stroke-width".
        unsigned char before = at > 0 ? static_cast<unsigned char>(tag[at - 1]) : ' ';
        if (!std::isspace(before)) continue;
        size_t i = at + key.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
        size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return false;
        value = tag.substr(i + 1, end - i - 1);
        return true;
    }
    return false;
}

// A positive number of pixels: digits with an optional fraction and "px".
bool pixels(const std::string& text, float& out) {
    size_t i = 0, n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    size_t start = i;
    bool digits = false;
    while (i < n && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
        digits = digits || text[i] != '.';
        ++i;
    }
    if (!digits) return false;
    std::string number = text.substr(start, i - start);
    if (number.find('.') != number.rfind('.')) return false;
    if (text.compare(i, 2, "px") == 0) i += 2;
    while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i != n) return false;
    out = std::strtof(number.c_str(), nullptr);
    return out > 0 && out < 100000;
}
} // namespace

bool SvgSize::read(const std::string& document, int& w, int& h) {
    // The first element is the root: only comments, a declaration or a doctype may come
    // before it.
    size_t open = document.find('<');
    while (open != std::string::npos) {
        if (document.compare(open, 4, "<!--") == 0) {
            size_t end = document.find("-->", open);
            if (end == std::string::npos) return false;
            open = document.find('<', end);
        } else if (document.compare(open, 2, "<?") == 0 || document.compare(open, 2, "<!") == 0) {
            open = document.find('<', open + 1);
        } else {
            break;
        }
    }
    if (open == std::string::npos || document.compare(open, 4, "<svg") != 0 ||
        open + 4 >= document.size() ||
        !(std::isspace(static_cast<unsigned char>(document[open + 4])) ||
          document[open + 4] == '>'))
        return false;
    size_t close = document.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = " " + document.substr(open + 4, close - open - 4);
    std::string width, height;
    float fw = 0, fh = 0;
    if (!attribute(tag, "width", width) || !attribute(tag, "height", height) ||
        !pixels(width, fw) || !pixels(height, fh))
        return false;
    // Rasterising makes a surface of the size rounded up.
    w = int(std::ceil(fw));
    h = int(std::ceil(fh));
    return true;
}
