#pragma once
#include <exception>
#include <span>
#include <sstream>
#include <string>
#include <vector>

class Component;
class SceneObject;

// The game's logging switch in front of the runtime's log. Everything is silent while
// isDebug is off, errors included; the start-up component sets the switch per scene.
class Logs {
  public:
    // On from process start, so whatever happens before the first scene is written.
    static inline bool isDebug = true;

    static void info(const std::string& txt);
    static void debug(const std::string& txt);
    static void warn(const std::string& txt);
    static void error(const std::string& txt);
    // The context object, when given, is named by its path in the scene.
    static void exception(const std::exception& e, const SceneObject* ob = nullptr);
    static void exception(const std::exception& e, const Component* ob);

    // An array of strings: copied into a list and written as one framed block.
    static void logList(std::span<const std::string> list) {
        if (!isDebug) return;
        logList(std::vector<std::string>(list.begin(), list.end()));
    }
    // Any list whose elements can be streamed; the block is built only when it is written.
    template <typename T> static void logList(const std::vector<T>& list) {
        if (!isDebug) return;
        std::ostringstream out;
        out << FRAME << "\nCount items: " << list.size() << "\n";
        for (const auto& item : list)
            out << item << "\n";
        out << FRAME;
        info(out.str());
    }

    static void resetForTests() { isDebug = true; }

  private:
    static constexpr const char* FRAME = "-----------------"; // 17 hyphens
};
