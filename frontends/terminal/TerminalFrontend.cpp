// The terminal front end: the scene's texts and buttons as lines of text, each button
// pressed by its key (or a mouse click on it). Used where there is no display.
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "frontends/EventLoop.h"
#include "frontends/Frontends.h"
#include "frontends/audio/MixerAudioPlayer.h"
#include "frontends/terminal/TerminalScreen.h"
#include "frontends/terminal/TerminalTexts.h"
#include "render/FrameRenderer.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cwchar>
#include <fcntl.h>
#include <langinfo.h>
#include <nettle/base64.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
// ncurses defines macros (timeout, erase, clear...) that clash with other headers.
#include <ncurses.h>

namespace {
volatile std::sig_atomic_t stopRequested = 0;
// The loop's wake pipe: a signal taken by another thread must still end its wait.
volatile std::sig_atomic_t wakeWriteEnd = -1;
void onStopSignal(int) {
    stopRequested = 1;
    if (int fd = wakeWriteEnd; fd >= 0) {
        int saved = errno;
        char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
        errno = saved;
    }
}

constexpr double FRAME_SECONDS = 1.0 / 30; // a terminal needs no more
// The smallest terminal that shows a whole question with its answers and helps.
constexpr int MIN_COLS = 44, MIN_ROWS = 16;

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

enum Pair : short { TITLE = 1, KEY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN };

// Display width of UTF-8 text in terminal cells (combining marks take none).
int cellWidth(const std::string& s) {
    std::mbstate_t st{};
    const char* p = s.data();
    const char* end = p + s.size();
    int w = 0;
    while (p < end) {
        wchar_t wc;
        size_t n = std::mbrtowc(&wc, p, size_t(end - p), &st);
        if (n == size_t(-1) || n == size_t(-2)) {
            st = {};
            ++p;
            ++w;
            continue;
        }
        if (n == 0) n = 1;
        int cw = wcwidth(wc);
        w += cw > 0 ? cw : 0;
        p += n;
    }
    return w;
}

// Splits UTF-8 text into lines of at most `width` cells, at spaces where it can.
std::vector<std::string> wrapText(const std::string& text, int width) {
    std::vector<std::string> lines;
    if (width < 4) width = 4;
    std::string line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (cellWidth(candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word longer than the line (Thai has no spaces) is cut by characters.
            std::string piece;
            std::mbstate_t st{};
            for (size_t i = 0; i < word.size();) {
                wchar_t wc;
                size_t n = std::mbrtowc(&wc, word.data() + i, word.size() - i, &st);
                if (n == 0 || n == size_t(-1) || n == size_t(-2)) n = 1, st = {};
                std::string ch = word.substr(i, n);
                if (cellWidth(piece + ch) > width && !piece.empty() && wcwidth(wc) > 0) {
                    lines.push_back(piece);
                    piece.clear();
                }
                piece += ch;
                i += n;
            }
            line = piece;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flushWord();
        else
            word += c;
    }
    flushWord();
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// The nearest terminal colour for a saturated colour; 0 (the default) for white,
// greys and black.
short pairFor(const Color& c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    if (mx <= 0.05f || (mx - mn) / mx < 0.3f) return 0;
    float h;
    if (mx == c.r)
        h = 60 * std::fmod((c.g - c.b) / (mx - mn), 6.f);
    else if (mx == c.g)
        h = 60 * ((c.b - c.r) / (mx - mn) + 2);
    else
        h = 60 * ((c.r - c.g) / (mx - mn) + 4);
    if (h < 0) h += 360;
    if (h < 20 || h >= 330) return RED;
    if (h < 70) return YELLOW;
    if (h < 160) return GREEN;
    if (h < 200) return CYAN;
    if (h < 260) return BLUE;
    return MAGENTA;
}

struct Segment {
    std::string text;
    attr_t attr = A_NORMAL;
    char key = 0; // clicks on this segment press that key
};
using Line = std::vector<Segment>;

int lineWidth(const Line& l) {
    int w = 0;
    for (auto& s : l)
        w += cellWidth(s.text);
    return w;
}

class Terminal {
  public:
    void start() {
        // Whatever a library writes to stderr (audio errors, for one) would be drawn over
        // the screen: while it is on, it goes to the log file instead.
        std::string dir = Application::persistentDataPath();
        int log = ::open(dir.empty() ? "/dev/null" : (dir + "/log.txt").c_str(),
                         O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (log >= 0) {
            savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
            ::dup2(log, STDERR_FILENO);
            ::close(log);
        }
        initscr();
        cbreak();
        noecho();
        keypad(stdscr, TRUE);
        nodelay(stdscr, TRUE);
        set_escdelay(25);
        curs_set(0);
        mousemask(BUTTON1_CLICKED | BUTTON1_RELEASED, nullptr);
        mouseinterval(0);
        colors_ = has_colors();
        if (colors_) {
            start_color();
            use_default_colors();
            init_pair(TITLE, COLOR_CYAN, -1);
            init_pair(KEY, COLOR_YELLOW, -1);
            init_pair(RED, COLOR_RED, -1);
            init_pair(GREEN, COLOR_GREEN, -1);
            init_pair(YELLOW, COLOR_YELLOW, -1);
            init_pair(BLUE, COLOR_BLUE, -1);
            init_pair(MAGENTA, COLOR_MAGENTA, -1);
            init_pair(CYAN, COLOR_CYAN, -1);
        }
    }
    void stop() {
        endwin();
        if (savedStderr_ >= 0) {
            ::dup2(savedStderr_, STDERR_FILENO);
            ::close(savedStderr_);
            savedStderr_ = -1;
        }
    }

    // Reads the keys typed since the last frame; they act on what is on screen. Whether
    // there were any.
    bool readKeys() {
        Runtime& rt = Runtime::instance();
        bool any = false;
        for (int ch = getch(); ch != ERR; ch = getch()) {
            any = true;
            switch (ch) {
            case 27:
                Input::press(Key::Escape);
                break;
            case '1':
                Input::press(Key::Digit1);
                break;
            case '2':
                Input::press(Key::Digit2);
                break;
            case '3':
                Input::press(Key::Digit3);
                break;
            case '4':
                Input::press(Key::Digit4);
                break;
            case '5':
                Input::press(Key::Digit5);
                break;
            case '6':
                Input::press(Key::Digit6);
                break;
            case '\t':
                Input::press(Key::Tab);
                break;
            case KEY_BTAB:
                Input::setShift(true);
                Input::press(Key::Tab);
                break;
            case '\n':
            case '\r':
            case KEY_ENTER:
                Input::press(Key::Enter);
                break;
            case ' ':
                Input::press(Key::Space);
                break;
            case KEY_UP:
                Input::press(Key::Up);
                scroll_ = std::max(0, scroll_ - 1);
                break;
            case KEY_DOWN:
                Input::press(Key::Down);
                ++scroll_;
                break;
            case KEY_LEFT:
                Input::press(Key::Left);
                break;
            case KEY_RIGHT:
                Input::press(Key::Right);
                break;
            // The letters (lower case) belong to the buttons: the screenshot is a capital K.
            case 'K':
                Input::press(Key::K);
                break;
            case KEY_PPAGE:
                scroll_ = std::max(0, scroll_ - (LINES - 3));
                break;
            case KEY_NPAGE:
                scroll_ += LINES - 3;
                break;
            case KEY_RESIZE:
                lastSignature_.clear();
                break;
            case KEY_MOUSE: {
                MEVENT me;
                if (getmouse(&me) == OK)
                    for (auto& hit : hits_)
                        if (me.y == hit.row && me.x >= hit.from && me.x < hit.to)
                            shown_.press(hit.key);
                break;
            }
            default:
                if (ch > 0 && ch < 128) {
                    char k = char(std::tolower(ch));
                    if (shown_.press(k)) scroll_ = 0;
                }
                break;
            }
            if (rt.quitRequested()) break;
        }
        return any;
    }

    // Whether the screen changed. ncurses sends only the cells that differ from what
    // the terminal shows.
    bool draw() {
        TerminalScreen screen = TerminalScreen::capture(keys_);
        std::string sig = screen.signature() + "|" + std::to_string(LINES) + "x" +
                          std::to_string(COLS) + "@" + std::to_string(scroll_);
        if (sig == lastSignature_) return false;
        if (screen.signature() != shownSignature_) scroll_ = 0; // a new screen starts at its top
        shownSignature_ = screen.signature();
        shown_ = std::move(screen);
        lastSignature_ = sig;
        render();
        return true;
    }

  private:
    attr_t pairAttr(short p) const { return colors_ && p ? COLOR_PAIR(p) : A_NORMAL; }

    std::vector<Line> layout(int width) const {
        std::vector<Line> out;
        for (auto& row : shown_.rows()) {
            std::vector<Line> items;
            for (const auto* item : row) {
                std::string prefix =
                    item->button ? (item->key ? std::string("[") + item->key + "] " : "[-] ") : "";
                // A locked button keeps a coloured face (the right and wrong answers, the
                // blink) and dims only when it is plain.
                short pair = pairFor(item->color);
                attr_t attr = item->button
                                  ? (item->interactable || pair ? pairAttr(pair) | A_BOLD : A_DIM)
                                  : pairAttr(pair);
                if (item->focused) attr |= A_REVERSE; // the keyboard focus
                bool first = true;
                for (auto& text : wrapText(item->text, width - 2 - int(prefix.size()))) {
                    Line l;
                    if (!prefix.empty())
                        l.push_back({first ? prefix : std::string(prefix.size(), ' '),
                                     item->key ? pairAttr(KEY) | A_BOLD : A_DIM, item->key});
                    l.push_back({text, attr, item->key});
                    items.push_back(std::move(l));
                    first = false;
                }
            }
            // Short items of one row stay side by side, as on the canvas.
            int together = 0;
            for (auto& l : items)
                together += lineWidth(l) + 3;
            if (items.size() > 1 && together - 3 <= width && items.size() == row.size()) {
                Line joined;
                for (size_t i = 0; i < items.size(); ++i) {
                    if (i) joined.push_back({"   ", A_NORMAL, 0});
                    for (auto& s : items[i])
                        joined.push_back(s);
                }
                out.push_back(std::move(joined));
            } else {
                for (auto& l : items)
                    out.push_back(std::move(l));
            }
            out.push_back({}); // a blank line between rows
        }
        if (!out.empty()) out.pop_back();
        return out;
    }

    void render() {
        ::erase();
        hits_.clear();
        int rows = LINES, cols = COLS;
        if (rows < MIN_ROWS || cols < MIN_COLS) {
            // Below this a question and its four answers do not fit: say so rather than
            // show half of it. The keys still work.
            std::string notice = TerminalTexts::text(
                "terminal_too_small", "Make the terminal larger (at least {w} x {h})");
            notice = replaced(replaced(notice, "{w}", std::to_string(MIN_COLS)), "{h}",
                              std::to_string(MIN_ROWS));
            std::vector<std::string> lines = wrapText(notice, std::max(4, cols - 2));
            int y = std::max(0, (rows - int(lines.size())) / 2);
            attron(A_BOLD);
            for (size_t i = 0; i < lines.size() && y + int(i) < rows; ++i)
                mvaddstr(y + int(i), std::max(0, (cols - cellWidth(lines[i])) / 2),
                         lines[i].c_str());
            attroff(A_BOLD);
            refresh();
            return;
        }
        // The game's name heads the screen, unless the scene shows it already.
        std::string title = Application::productName();
        bool shown = false;
        for (auto& item : shown_.items())
            shown = shown || item.text == title;
        if (!shown) {
            attron(pairAttr(TITLE) | A_BOLD);
            mvaddstr(0, std::max(0, (cols - cellWidth(title)) / 2), title.c_str());
            attroff(pairAttr(TITLE) | A_BOLD);
        }
        std::vector<Line> lines = layout(cols);
        int avail = std::max(1, rows - 3);
        // Blank separators go first when the screen is short.
        if (int(lines.size()) > avail) {
            std::vector<Line> dense;
            for (auto& l : lines)
                if (!l.empty()) dense.push_back(l);
            lines = std::move(dense);
        }
        int maxScroll = std::max(0, int(lines.size()) - avail);
        scroll_ = std::min(scroll_, maxScroll);
        for (int i = 0; i < avail && scroll_ + i < int(lines.size()); ++i) {
            const Line& l = lines[size_t(scroll_ + i)];
            int x = std::max(0, (cols - lineWidth(l)) / 2);
            int y = 2 + i;
            for (auto& seg : l) {
                attron(seg.attr);
                mvaddstr(y, x, seg.text.c_str());
                attroff(seg.attr);
                int w = cellWidth(seg.text);
                if (seg.key) hits_.push_back({y, x, x + w, seg.key});
                x += w;
            }
        }
        std::string help = TerminalTexts::text(
            "terminal_help", "Esc back   keys in [ ] press buttons   Ctrl-C quit");
        if (maxScroll > 0)
            help += "   " + (scroll_ < maxScroll
                                 ? TerminalTexts::text("terminal_more_below", "more below (Down)")
                                 : TerminalTexts::text("terminal_up_scrolls", "(Up scrolls)"));
        attron(A_DIM);
        mvaddstr(rows - 1, std::max(0, (cols - cellWidth(help)) / 2), help.c_str());
        attroff(A_DIM);
        refresh();
    }

    struct Hit {
        int row, from, to;
        char key;
    };
    TerminalScreen shown_;
    TerminalKeys keys_{TerminalScreen::keyOrder()};
    std::vector<Hit> hits_;
    std::string lastSignature_, shownSignature_;
    int scroll_ = 0;
    bool colors_ = false;
    int savedStderr_ = -1;
};
} // namespace

int runTerminal(const FrontendOptions& o) {
    // The wide-character screen needs a UTF-8 locale: one that is not installed (or not
    // UTF-8) falls back to C.UTF-8, so accented letters and other scripts still draw.
    const char* locale = std::setlocale(LC_ALL, "");
    if (!locale || std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_ALL, "C.UTF-8");
    Runtime& rt = Runtime::instance();
    // Sound first: a sound library that complains on stderr does it before the screen.
    MixerAudioPlayer::open();
    if (!rt.loadSceneNow(o.firstScene)) {
        MixerAudioPlayer::close();
        return 2;
    }
    // The screen has no pixels, but the screenshot key still renders the scene off-screen.
    installSceneCapture();
    stopRequested = 0;
    auto oldInt = std::signal(SIGINT, onStopSignal);
    auto oldTerm = std::signal(SIGTERM, onStopSignal);
    Terminal term;
    term.start();
    // The terminal's own clipboard: the OSC 52 escape, which terminals (and tmux) take
    // as "put this on the clipboard". No tool is needed.
    Clipboard::setHandler([](const std::string& text) {
        std::string b64(BASE64_ENCODE_RAW_LENGTH(text.size()), '\0');
        base64_encode_raw(b64.data(), text.size(), reinterpret_cast<const uint8_t*>(text.data()));
        std::string escape = "\033]52;c;" + b64 + "\a";
        return ::write(STDOUT_FILENO, escape.data(), escape.size()) == ssize_t(escape.size());
    });
    // Another thread's news for the game wakes the loop through a pipe it also waits on.
    int wakePipe[2] = {-1, -1};
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        int writeEnd = wakePipe[1];
        wakeWriteEnd = writeEnd;
        LoopWake::install([writeEnd] {
            char byte = 1;
            [[maybe_unused]] ssize_t n = ::write(writeEnd, &byte, 1);
        });
    }
    EventLoop loop({
        [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        },
        [&wakePipe](double seconds) {
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
            int ms =
                std::isfinite(seconds) ? int(std::clamp(std::ceil(seconds * 1000), 1.0, 1e9)) : -1;
            // A signal (Ctrl-C, a resize) ends the wait early too.
            if (::poll(fds, wakePipe[0] >= 0 ? 2 : 1, ms) > 0 && (fds[1].revents & POLLIN)) {
                char drain[64];
                while (::read(wakePipe[0], drain, sizeof drain) > 0) {
                }
            }
        },
        [&term, &rt] {
            if (stopRequested) {
                rt.quit();
                return true;
            }
            return term.readKeys();
        },
        [&term] { return term.draw(); },
        FRAME_SECONDS,
    });
    loop.run();
    LoopWake::install(nullptr);
    wakeWriteEnd = -1;
    for (int fd : wakePipe)
        if (fd >= 0) ::close(fd);
    rt.shutdown();
    Clipboard::setHandler(nullptr);
    term.stop();
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    MixerAudioPlayer::close();
    return 0;
}
