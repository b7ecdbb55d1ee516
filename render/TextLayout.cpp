#include "TextLayout.h"
#include "FontLibrary.h"
#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace {
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Past U+10FFFF or a surrogate is no character (and ICU would count it as one
        // UTF-16 unit where the break positions expect two).
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Bad bytes come from outside text: show a replacement mark, keep going.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80)
        out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isBreakSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x200B;
}

// Break iterators are costly to create; the renderer runs on one thread.
icu::BreakIterator* lineBreaker() {
    static std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), err));
        return U_FAILURE(err) ? nullptr : std::move(b);
    }();
    return it.get();
}

icu::BreakIterator* characterBreaker() {
    static std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), err));
        return U_FAILURE(err) ? nullptr : std::move(b);
    }();
    return it.get();
}

// Break positions of s (indices into s, ascending, ending with s.size()).
std::vector<size_t> breaks(icu::BreakIterator* bi, const std::u32string& s) {
    std::vector<size_t> out;
    if (!bi) {
        for (size_t i = 1; i <= s.size(); ++i)
            if (i == s.size() || isBreakSpace(s[i - 1])) out.push_back(i);
        return out;
    }
    icu::UnicodeString u = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()),
                                                         int32_t(s.size()));
    std::vector<size_t> toU32(size_t(u.length()) + 1, 0);
    for (size_t i = 0, o = 0; i < s.size(); ++i) {
        int units = s[i] > 0xFFFF ? 2 : 1;
        for (int k = 0; k < units; ++k)
            toU32[o + k] = i;
        o += units;
        toU32[o] = i + 1;
    }
    bi->setText(u);
    for (int32_t p = bi->next(); p != icu::BreakIterator::DONE; p = bi->next())
        out.push_back(toU32[p]);
    if (out.empty() || out.back() != s.size()) out.push_back(s.size());
    return out;
}
} // namespace

TextLayout::TextLayout(const std::string& text, int px, bool bold, bool wrap, int maxWidth)
    : px_(px < 1 ? 1 : px), bold_(bold) {
    FontLibrary& lib = FontLibrary::shared();
    std::u32string all = decodeUtf8(text);
    // Line metrics cover every font the text uses, so mixed lines keep one baseline.
    std::vector<bool> used(size_t(lib.fontCount()), false);
    used[0] = true;
    int cur = -1;
    for (char32_t cp : all)
        if (cp != '\n') used[size_t(cur = lib.fontFor(cp, bold_, cur))] = true;
    for (int i = 0; i < lib.fontCount(); ++i) {
        TTF_Font* f = used[size_t(i)] ? lib.font(i, px_, bold_) : nullptr;
        if (!f) continue;
        lineHeight_ = std::max(lineHeight_, TTF_FontLineSkip(f));
        ascent_ = std::max(ascent_, TTF_FontAscent(f));
    }
    if (lineHeight_ == 0) lineHeight_ = px_;
    size_t start = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == '\n') {
            layoutParagraph(all.substr(start, i - start), wrap && maxWidth > 0, maxWidth);
            start = i + 1;
        }
    }
}

int TextLayout::widest() const {
    int w = 0;
    for (auto& l : lines_)
        w = std::max(w, l.width);
    return w;
}

TextLayout::Line TextLayout::makeLine(const std::u32string& s, size_t from, size_t to) {
    FontLibrary& lib = FontLibrary::shared();
    while (to > from && isBreakSpace(s[to - 1]))
        --to; // trailing spaces take no room
    Line line;
    int cur = -1;
    for (size_t i = from; i < to; ++i) {
        int f = lib.fontFor(s[i], bold_, cur);
        if (f != cur || line.runs.empty()) {
            line.runs.push_back({});
            line.runs.back().font = f;
            cur = f;
        }
        appendUtf8(line.runs.back().utf8, s[i]);
    }
    int x = 0;
    for (auto& r : line.runs) {
        int w = 0, h = 0;
        TTF_Font* font = lib.font(r.font, px_, bold_);
        if (font) TTF_SizeUTF8(font, r.utf8.c_str(), &w, &h);
        r.x = x;
        r.width = w;
        x += w;
    }
    line.width = x;
    return line;
}

int TextLayout::measure(const std::u32string& s, size_t from, size_t to) {
    return makeLine(s, from, to).width;
}

// A line takes words while the span from its start to the next break fits. Spans are
// measured in full only up to NEAR_SPAN characters; a longer one (a word far wider than
// the line) is searched by first doubling the number of characters tried, then halving
// the gap between what fits and what does not. Measuring such a word in full for every
// line cut from it would take time growing with the square of its length.
void TextLayout::layoutParagraph(const std::u32string& para, bool wrap, int maxWidth) {
    if (!wrap || para.empty()) {
        lines_.push_back(makeLine(para, 0, para.size()));
        return;
    }
    constexpr size_t NEAR_SPAN = 256; // far more than any line of the game holds
    const std::vector<size_t> stops = breaks(lineBreaker(), para);
    std::vector<size_t> chars; // character boundaries, found when first needed
    auto fits = [&](size_t from, size_t to) { return measure(para, from, to) <= maxWidth; };
    // The farthest character boundary up to which the text from `from` fits; at least
    // one character, even one wider than the line. Trailing spaces take no room, so what
    // fits only grows with the span.
    auto widestFit = [&](size_t from) {
        if (chars.empty()) {
            if (icu::BreakIterator* bi = characterBreaker()) {
                chars = breaks(bi, para);
            } else {
                for (size_t i = 1; i <= para.size(); ++i)
                    chars.push_back(i);
            }
        }
        size_t first = size_t(std::upper_bound(chars.begin(), chars.end(), from) - chars.begin());
        size_t count = chars.size() - first;
        size_t good = 0, bad = count; // chars[first + j] fits for j < good, not for j >= bad
        for (size_t step = 1, j = 0; j < count; j += step, step *= 2) {
            if (!fits(from, chars[first + j])) {
                bad = j;
                break;
            }
            good = j + 1;
        }
        while (good < bad) {
            size_t mid = good + (bad - good) / 2;
            if (fits(from, chars[first + mid]))
                good = mid + 1;
            else
                bad = mid;
        }
        return chars[first + (good == 0 ? 0 : good - 1)];
    };

    size_t lineStart = 0;
    while (lineStart < para.size()) {
        size_t k = size_t(std::upper_bound(stops.begin(), stops.end(), lineStart) - stops.begin());
        size_t end = lineStart; // the last break that fits so far
        bool decided = false;
        for (; k < stops.size() && stops[k] - lineStart <= NEAR_SPAN; ++k) {
            if (!fits(lineStart, stops[k])) {
                decided = true;
                break;
            }
            end = stops[k];
        }
        if (k == stops.size()) decided = true; // the rest of the paragraph fits
        if (!decided || end == lineStart) {
            size_t room = widestFit(lineStart);
            auto stop = std::upper_bound(stops.begin(), stops.end(), room);
            if (stop != stops.begin() && *(stop - 1) > lineStart)
                end = std::max(end, *(stop - 1));
            else if (end == lineStart)
                end = room; // a word wider than the line: cut between characters
        }
        lines_.push_back(makeLine(para, lineStart, end));
        lineStart = end;
    }
}
