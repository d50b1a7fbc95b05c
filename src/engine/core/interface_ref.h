#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/object.h"

namespace engine {

// A Ref to an object seen through an interface it implements, one that is no Object itself: a field
// of a lower layer may point at a component of a higher one it cannot name, and it still reads as
// null once that component is destroyed.
template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    requires std::derived_from<T, Object> && std::convertible_to<T*, I*> InterfaceRef(
        T* object)  // NOLINT(google-explicit-constructor)
        : tracker_(object ? object->Tracker() : nullptr), interface_(object) {}
    template <class T>
    InterfaceRef(const Ref<T>& ref) : InterfaceRef(ref.get()) {}  // NOLINT(google-explicit-constructor)

    I* get() const { return tracker_ && tracker_->object ? interface_ : nullptr; }
    I* operator->() const { return get(); }
    I& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        tracker_.reset();
        interface_ = nullptr;
    }

  private:
    std::shared_ptr<ObjectTracker> tracker_;
    I* interface_ = nullptr;
};

}  // namespace engine
