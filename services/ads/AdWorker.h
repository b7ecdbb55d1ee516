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
    // Shared with the thread: a task may hold the last owner of the worker, and then the
    // worker is destroyed on its own thread, which still needs the queue to stop.
    struct State {
        std::mutex m;
        std::condition_variable cv;
        std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> tasks;
        int running = 0;
        bool stop = false;
    };
    static void run(const std::shared_ptr<State>& s);
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_;
};
