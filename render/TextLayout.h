#pragma once
#include <string>
#include <vector>

// Lines of a text at one pixel size: paragraphs split at "\n", wrapped at the line
// breaks ICU finds (Thai has no spaces between words), each line cut into runs of one
// font. A word wider than the line is cut between characters.
class TextLayout {
  public:
    struct Run {
        std::string utf8;
        int font = 0;
        int x = 0;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    // maxWidth <= 0 or wrap off: lines break only at "\n".
    TextLayout(const std::string& text, int px, bool bold, bool wrap, int maxWidth);

    const std::vector<Line>& lines() const { return lines_; }
    int px() const { return px_; }
    bool bold() const { return bold_; }
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }
    int height() const { return int(lines_.size()) * lineHeight_; }
    int widest() const;
    bool fits(int w, int h) const { return widest() <= w && height() <= h; }

  private:
    void layoutParagraph(const std::u32string& para, bool wrap, int maxWidth);
    int measure(const std::u32string& s, size_t from, size_t to);
    Line makeLine(const std::u32string& s, size_t from, size_t to);

    int px_;
    bool bold_;
    int lineHeight_ = 0;
    int ascent_ = 0;
    std::vector<Line> lines_;
};
