#include "AdWorker.h"
#include "engine/log/Log.h"

AdWorker::AdWorker() : thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    // The last owner may be a task on the worker itself.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void AdWorker::post(int delayMs, std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(m_);
        tasks_.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs),
                       std::move(task));
    }
    cv_.notify_all();
}

void AdWorker::drain() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [&] { return (tasks_.empty() && running_ == 0) || stop_; });
}

void AdWorker::run() {
    std::unique_lock<std::mutex> lock(m_);
    while (!stop_) {
        if (tasks_.empty()) {
            cv_.wait(lock);
            continue;
        }
        auto due = tasks_.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            cv_.wait_until(lock, due);
            continue;
        }
        auto task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        ++running_;
        lock.unlock();
        try {
            task();
        } catch (...) {
            // A handler that throws must not take the thread down; nothing to report to.
        }
        lock.lock();
        --running_;
        cv_.notify_all();
    }
}
