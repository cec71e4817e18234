#pragma once
// An allocator for bytes that are written before they are read: a vector of them grows without
// writing zeros first. A picture that the renderer paints whole on its first draw needs no
// clearing, and a large one cleared is a pass over fresh memory for nothing.

#include <memory>
#include <new>
#include <type_traits>

namespace web {

template <typename T>
class FreshBytes : public std::allocator<T> {
  static_assert(std::is_trivially_default_constructible_v<T>);

 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = FreshBytes<U>;
  };

  FreshBytes() = default;
  template <typename U>
  explicit FreshBytes(const FreshBytes<U>& /*other*/) {}

  // Default-initialised: left as the memory holds it.
  template <typename U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
};

}  // namespace web
