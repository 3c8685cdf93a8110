#include "platform/core/thread_priority.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {

void YieldToOtherThreads() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // On Linux each thread has a niceness of its own, and the threads it starts inherit it. Ten
  // steps down is a tenth of a contended core: the main thread wins each wake-up, and a loaded
  // machine still leaves the helper enough to finish (wholly idle scheduling could starve it
  // there, and the first frame waits for it).
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace platform
