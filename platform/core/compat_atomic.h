#pragma once

// <atomic>, with std::atomic<std::shared_ptr<T>> on every standard library the game is built
// with. libc++ before 15 lacks that specialisation; there it is made of the shared_ptr atomic
// functions it does have (load, store and compare-exchange). Elsewhere this is <atomic>.

#include <atomic>
#include <version>  // names the standard library

#if !defined(__cpp_lib_atomic_shared_ptr)
#include <memory>

namespace std {

template <class T>
struct atomic<shared_ptr<T>> {
  using value_type = shared_ptr<T>;

  constexpr atomic() noexcept = default;
  atomic(value_type desired) noexcept : value_(std::move(desired)) {}  // NOLINT: as std's
  atomic(const atomic&) = delete;
  atomic& operator=(const atomic&) = delete;

  value_type load(memory_order order = memory_order_seq_cst) const noexcept {
    return atomic_load_explicit(&value_, order);
  }
  void store(value_type desired, memory_order order = memory_order_seq_cst) noexcept {
    atomic_store_explicit(&value_, std::move(desired), order);
  }
  operator value_type() const noexcept { return load(); }  // NOLINT: as std's
  void operator=(value_type desired) noexcept { store(std::move(desired)); }
  bool compare_exchange_weak(value_type& expected, value_type desired,
                             memory_order order = memory_order_seq_cst) noexcept {
    return atomic_compare_exchange_weak_explicit(
        &value_, &expected, std::move(desired), order,
        order == memory_order_acq_rel   ? memory_order_acquire
        : order == memory_order_release ? memory_order_relaxed
                                        : order);
  }
  bool compare_exchange_strong(value_type& expected, value_type desired,
                               memory_order order = memory_order_seq_cst) noexcept {
    return atomic_compare_exchange_strong_explicit(
        &value_, &expected, std::move(desired), order,
        order == memory_order_acq_rel   ? memory_order_acquire
        : order == memory_order_release ? memory_order_relaxed
                                        : order);
  }

 private:
  value_type value_;
};

}  // namespace std
#endif
