#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/compat_coroutine.h"

namespace platform {

class SequenceScheduler;
struct SequenceEntry;

/// Names one started sequence; a default (null) handle means "none".
class SequenceHandle {
 public:
  constexpr SequenceHandle() = default;
  constexpr explicit SequenceHandle(std::uint64_t id) : id_(id) {}
  constexpr explicit operator bool() const { return id_ != 0; }
  constexpr bool operator==(const SequenceHandle&) const = default;
  constexpr std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

/// Waits: `co_await WaitSeconds{0.07f}` and so on. All are trivially
/// destructible on purpose: g++ 12 frees non-trivial temporaries in a
/// co_await expression twice.
struct WaitSeconds {
  float seconds = 0;
};
struct WaitFrame {};
struct WaitEndOfFrame {};
/// Resumes once the named sequence has ended (at once for none or one already over).
struct WaitSequence {
  SequenceHandle handle;
};

/// A timed sequence: a coroutine returning `Sequence`. Calling it makes a
/// suspended sequence; nothing runs until a scheduler starts it.
/// Rules for writing one: no reference parameters, no capturing lambda as the
/// coroutine, name any non-trivial value before a co_await instead of building
/// it inside the expression.
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    enum class Kind : std::uint8_t { Seconds, Frame, EndOfFrame, Sequence };
    Kind kind;
    float seconds = 0;
    SequenceHandle awaited;
    const SequenceScheduler* scheduler = nullptr;
    bool await_ready() const noexcept;
    void await_suspend(Handle h) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    SequenceEntry* entry = nullptr;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    [[noreturn]] void unhandled_exception() noexcept;

    Awaiter await_transform(WaitSeconds w) const noexcept {
      return {Awaiter::Kind::Seconds, w.seconds, {}, scheduler};
    }
    Awaiter await_transform(WaitFrame) const noexcept {
      return {Awaiter::Kind::Frame, 0, {}, scheduler};
    }
    Awaiter await_transform(WaitEndOfFrame) const noexcept {
      return {Awaiter::Kind::EndOfFrame, 0, {}, scheduler};
    }
    Awaiter await_transform(WaitSequence w) const noexcept {
      return {Awaiter::Kind::Sequence, 0, w.handle, scheduler};
    }
    Awaiter await_transform(SequenceHandle h) const noexcept {
      return {Awaiter::Kind::Sequence, 0, h, scheduler};
    }
  };

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  /// Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace platform
