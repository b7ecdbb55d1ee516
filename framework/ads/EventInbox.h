#pragma once
#include <algorithm>
#include <atomic>
#include <vector>

// Hands events from an SDK's own thread to the main thread without a lock: the SDK
// side pushes onto an atomic list, the main thread takes the whole list at once and
// sees the events in the order they were posted.
template <typename E> class EventInbox {
  public:
    EventInbox() = default;
    EventInbox(const EventInbox&) = delete;
    EventInbox& operator=(const EventInbox&) = delete;
    ~EventInbox() { take(); }

    // Any thread.
    void post(E e) {
        Node* n = new Node{std::move(e), head_.load(std::memory_order_relaxed)};
        while (!head_.compare_exchange_weak(n->next, n, std::memory_order_release,
                                            std::memory_order_relaxed)) {
        }
    }
    // The main thread: every event posted so far, oldest first.
    std::vector<E> take() {
        Node* n = head_.exchange(nullptr, std::memory_order_acquire);
        std::vector<E> out;
        while (n) {
            out.push_back(std::move(n->event));
            Node* next = n->next;
            delete n;
            n = next;
        }
        std::reverse(out.begin(), out.end());
        return out;
    }
    bool empty() const { return head_.load(std::memory_order_acquire) == nullptr; }

  private:
    struct Node {
        E event;
        Node* next;
    };
    std::atomic<Node*> head_{nullptr};
};
