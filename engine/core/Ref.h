#pragma once
#include <memory>

// Shared by an object and every Ref to it; cleared when the object dies, so a Ref
// to a destroyed component or object reads as absent instead of dangling.
struct LifeToken {
    bool alive = true;
};

template <typename T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            token_ = target->lifeToken();
        }
    }
    template <typename U> Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = ptr_->lifeToken();
    }

    T* get() const {
        auto t = token_.lock();
        return (t && t->alive) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};
