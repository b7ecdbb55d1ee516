#pragma once
#include <functional>
#include <string>
#include <vector>

// The runtime's log: every line goes to stderr and to "log.txt" in the private data
// folder, written as given (colour tags included). Listeners see each line too, which
// is how tests read what was logged.
class Log {
  public:
    enum class Level { Info, Warning, Error, Exception };
    using Listener = std::function<void(Level, const std::string&)>;

    static void info(const std::string& text) { write(Level::Info, text); }
    static void warning(const std::string& text) { write(Level::Warning, text); }
    static void error(const std::string& text) { write(Level::Error, text); }
    static void exception(const std::string& text) { write(Level::Exception, text); }
    static void write(Level level, const std::string& text);

    // Opens (appends to) the log file; lines before that go to stderr only.
    static void openFile(const std::string& path);
    static void closeFile();
    static void setEchoToStderr(bool on);
    // Returns an id for removeListener.
    static int addListener(Listener l);
    static void removeListener(int id);
    static const char* levelName(Level level);
};

// Collects log lines while alive; tests use it to assert on messages.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        Log::Level level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    bool contains(Log::Level level, const std::string& fragment) const;
    std::string all() const;
    void clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<Line> lines_;
};
