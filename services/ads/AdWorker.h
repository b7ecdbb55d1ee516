#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// The stand-in networks' own thread: tasks run there after a delay, as a real SDK
// answers from its threads. What a task calls must only record the event.
class AdWorker {
  public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void post(int delayMs, std::function<void()> task);
    // Waits until every task due so far has run (tests).
    void drain();

  private:
    void run();
    std::mutex m_;
    std::condition_variable cv_;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> tasks_;
    int running_ = 0;
    bool stop_ = false;
    std::thread thread_;
};
