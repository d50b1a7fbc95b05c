#pragma once

#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectTracker {
    Object* object = nullptr;
};

// Base of everything that can be destroyed while others still refer to it
// (game objects and components). A Ref to a destroyed object reads as null.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectTracker>& Tracker() const { return tracker_; }

  private:
    std::shared_ptr<ObjectTracker> tracker_;
};

// A non-owning reference that becomes null when its object is destroyed, so a
// field may point at a hero, a window or a template and never dangle.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                              // NOLINT(google-explicit-constructor)
    Ref(T* object) : tracker_(object ? object->Tracker() : nullptr) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT(google-explicit-constructor)

    T* get() const { return tracker_ && tracker_->object ? static_cast<T*>(tracker_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { tracker_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<ObjectTracker> tracker_;
};

}  // namespace engine
