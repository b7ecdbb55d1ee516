#include "AdWorker.h"
#include "engine/core/LoopWake.h"
#include "engine/log/Log.h"

AdWorker::AdWorker() : thread_([s = state_] { run(s); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard<std::mutex> lock(state_->m);
        state_->stop = true;
    }
    state_->cv.notify_all();
    // The last owner may be a task on the worker itself.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void AdWorker::post(int delayMs, std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(state_->m);
        state_->tasks.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs),
                              std::move(task));
    }
    state_->cv.notify_all();
}

void AdWorker::drain() {
    std::unique_lock<std::mutex> lock(state_->m);
    state_->cv.wait(
        lock, [&] { return (state_->tasks.empty() && state_->running == 0) || state_->stop; });
}

void AdWorker::run(const std::shared_ptr<State>& s) {
    std::unique_lock<std::mutex> lock(s->m);
    while (!s->stop) {
        if (s->tasks.empty()) {
            s->cv.wait(lock);
            continue;
        }
        auto due = s->tasks.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            s->cv.wait_until(lock, due);
            continue;
        }
        auto task = std::move(s->tasks.begin()->second);
        s->tasks.erase(s->tasks.begin());
        ++s->running;
        lock.unlock();
        try {
            task();
        } catch (...) {
            // A handler that throws must not take the thread down; nothing to report to.
        }
        // Released before the lock is taken again: its captures may own this worker.
        task = nullptr;
        LoopWake::wake(); // what the task recorded is acted on in a frame
        lock.lock();
        --s->running;
        s->cv.notify_all();
    }
}
