#pragma once

// How many threads can run side by side. A browser build without worker threads has one,
// whatever the device has, and starting a thread there fails.

#include <thread>

namespace platform {

inline unsigned HardwareThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::thread::hardware_concurrency();
#endif
}

}  // namespace platform
