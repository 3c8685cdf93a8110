#pragma once

namespace platform {

/// Puts the calling thread, and the threads it starts from then on, behind the process's others
/// for the rest of its life: it runs on cores they leave free and gives way when one of them
/// wakes. For helpers the main thread would otherwise wait behind: a window's start-up talks to
/// the display server in a hundred short round trips, and each is held up by a helper that has
/// its core. Where the system offers no such thing, nothing changes.
void YieldToOtherThreads();

}  // namespace platform
