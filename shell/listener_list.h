#pragma once

#include <memory>
#include <vector>

#include "platform/core/compat_atomic.h"

/// A listener: an object and one of its operations. Two listeners are equal
/// when both the object and the operation are, so the same object can be
/// taken off a list again.
template <typename... Args>
class Listener {
 public:
  /// Binds `Method` of `object`; the object must outlive every list holding it.
  template <auto Method, typename T>
  static Listener Of(T* object) {
    return Listener(
        object, +[](void* target, Args... args) { (static_cast<T*>(target)->*Method)(args...); });
  }
  void operator()(Args... args) const { call_(target_, args...); }
  bool operator==(const Listener&) const = default;

 private:
  using Call = void (*)(void*, Args...);
  Listener(void* target, Call call) : target_(target), call_(call) {}
  void* target_;
  Call call_;
};

/// An immutable ordered list of listeners; adding or removing builds a new
/// list and replaces the old. Null is the empty list.
template <typename... Args>
using ListenerList = std::shared_ptr<const std::vector<Listener<Args...>>>;

template <typename... Args>
ListenerList<Args...> With(const ListenerList<Args...>& list, Listener<Args...> listener) {
  auto next = list ? std::make_shared<std::vector<Listener<Args...>>>(*list)
                   : std::make_shared<std::vector<Listener<Args...>>>();
  next->push_back(listener);
  return next;
}

/// The list without the last listener equal to `listener`; a list left empty becomes null.
template <typename... Args>
ListenerList<Args...> Without(const ListenerList<Args...>& list, Listener<Args...> listener) {
  if (!list) return list;
  auto next = std::make_shared<std::vector<Listener<Args...>>>(*list);
  for (auto it = next->rbegin(); it != next->rend(); ++it) {
    if (*it == listener) {
      next->erase(std::next(it).base());
      break;
    }
  }
  if (next->empty()) return nullptr;
  return next;
}

/// Calls every listener in list order, on a snapshot: a listener added while
/// the event runs is called from the next raise on.
template <typename... Args>
void Raise(const ListenerList<Args...>& list, Args... args) {
  // A copy on purpose: a listener may replace `list` while the event runs.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const ListenerList<Args...> snapshot = list;
  if (!snapshot) return;
  for (const auto& listener : *snapshot) listener(args...);
}

/// Guarded replace: build the new list from the one read and swap it in only
/// if nobody replaced the field meanwhile; otherwise build again from theirs.
template <typename... Args, typename Edit>
void GuardedReplace(std::atomic<ListenerList<Args...>>& field, Edit edit) {
  ListenerList<Args...> seen = field.load();
  while (!field.compare_exchange_weak(seen, edit(seen))) {
  }
}
