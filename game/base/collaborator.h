#pragma once

#include <cstdio>
#include <cstdlib>

namespace Pomelo {

/// A collaborator the scene's builder hands a component: `held` once handed in. A component
/// asked to act without it is a scene built wrong, never a quiet no-op: the build stops
/// with `fix`, which names who hands it in and how.
template <typename T>
T& Collaborator(T* held, const char* fix) {
  if (!held) {
    std::fprintf(stderr, "%s\n", fix);
    std::abort();
  }
  return *held;
}

}  // namespace Pomelo
