/*
 * Sends each line to stderr, to a file when one is open, and to the registered listeners. One
 * mutex guards the file, the echo switch, the listener map and the ids. LogCapture is such a
 * listener: it registers on construction, gathers lines in memory and unregisters on destruction.
 */
#include "Log.h"
#include <cstdio>
#include <map>
#include <mutex>

namespace {
std::mutex mutex;
std::FILE* file = nullptr;
bool echo = true;
int nextId = 1;
std::map<int, Log::Listener>& listeners() {
    static std::map<int, Log::Listener> l;
    return l;
}
} // namespace

const char* Log::levelName(Level level) {
    switch (level) {
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    case Level::Exception:
        return "exception";
    }
    return "?";
}

void Log::write(Level level, const std::string& text) {
    std::map<int, Listener> copy;
    {
        std::lock_guard lock(mutex);
        if (echo) std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
        if (file) {
            std::fprintf(file, "[%s] %s\n", levelName(level), text.c_str());
            // Flushed line by line, so a crash of the process does not lose lines still in the
            // buffer.
            std::fflush(file);
        }
        // Listeners run on a copy, after the lock is released: the mutex is not recursive, so one
        // that logs or removes itself would otherwise deadlock.
        copy = listeners();
    }
    for (auto& [id, l] : copy)
        l(level, text);
}

void Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    // A failed open leaves file null, and write() then skips it.
    file = std::fopen(path.c_str(), "a");
}

void Log::closeFile() {
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    file = nullptr;
}

void Log::setEchoToStderr(bool on) {
    std::lock_guard lock(mutex);
    echo = on;
}

int Log::addListener(Listener l) {
    std::lock_guard lock(mutex);
    // Ids only rise, so the map calls listeners in order of registration.
    int id = nextId++;
    listeners()[id] = std::move(l);
    return id;
}

void Log::removeListener(int id) {
    std::lock_guard lock(mutex);
    listeners().erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::addListener([this](Log::Level l, const std::string& t) {
        lines_.push_back({l, t});
    });
}

LogCapture::~LogCapture() {
    Log::removeListener(id_);
}

bool LogCapture::contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(Log::Level level, const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::string LogCapture::all() const {
    std::string out;
    for (auto& l : lines_)
        out += std::string(Log::levelName(l.level)) + ": " + l.text + "\n";
    return out;
}
