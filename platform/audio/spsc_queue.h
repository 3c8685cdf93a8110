#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace platform {

/// A fixed ring for one producer thread and one consumer thread. Neither side ever waits or
/// allocates: a push to a full ring fails and a pop from an empty one fails.
template <typename T, std::size_t Capacity>
class SpscQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0,
                "the capacity is a power of two, so the indices wrap by a mask");

 public:
  /// Producer side. False, leaving the ring as it was, when it is full.
  bool TryPush(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
    slots_[tail & (Capacity - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  /// Consumer side. False when nothing is waiting.
  bool TryPop(T& item) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    item = slots_[head & (Capacity - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> slots_{};
  // Apart, so the two threads do not share a cache line on every call.
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace platform
