#pragma once
#include "engine/log/Log.h"
#include <exception>
#include <functional>
#include <string>
#include <vector>

// An event that components raise and scenes listen to (a double click, a long press).
class Event {
  public:
    void addListener(std::function<void()> l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs every listener; one that throws is logged and the others still run.
    void invoke(const std::string& who = "an event") const {
        auto copy = listeners_; // a listener may add or remove listeners
        for (auto& l : copy) {
            try {
                l();
            } catch (const std::exception& e) {
                Log::exception(who + ": a listener threw: " + e.what());
            } catch (...) {
                Log::exception(who + ": a listener threw");
            }
        }
    }

  private:
    std::vector<std::function<void()>> listeners_;
};
