// first_picture: how long a windowed program takes to show its first real picture.
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" first_picture [-n RUNS] -- COMMAND [ARGS...]
//
// Each run forks COMMAND in a process group of its own and polls the X screen
// until a top-level window is viewable and its pixels are not all one colour.
// Xvfb composites nothing, so the root window's pixels under a top-level window
// are what that window shows. It prints, per run and then as medians, the time
// from just before exec to the first viewable window (map_ms) and to its first
// non-uniform picture (picture_ms). A cleared or unpainted window is uniform and
// does not count.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Windows come and go while they are polled (SDL may re-create its first
// one): a request about one that is gone is not an error here.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

double Millis(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// True when a viewable top-level window shows more than one colour; sets `mapped` when one is
// viewable at all.
bool NonUniformWindow(Display* display, bool* mapped) {
  const Window root = DefaultRootWindow(display);
  Window rootOut = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootOut, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a)) continue;
    if (a.map_state != IsViewable || a.override_redirect || a.width < 2 || a.height < 2) continue;
    *mapped = true;
    XImage* image = XGetImage(display, root, a.x, a.y, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) continue;
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < a.height && !found; y += 2) {
      for (int x = 0; x < a.width; x += 2) {
        if (XGetPixel(image, x, y) != first) {
          found = true;
          break;
        }
      }
    }
    XDestroyImage(image);
  }
  if (children) XFree(children);
  return found;
}

void StopGroup(pid_t pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  int arg = 1;
  for (; arg < argc; ++arg) {
    if (std::strcmp(argv[arg], "-n") == 0 && arg + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++arg]));
    } else if (std::strcmp(argv[arg], "--") == 0) {
      ++arg;
      break;
    } else {
      break;
    }
  }
  if (arg >= argc) {
    std::fprintf(stderr, "usage: first_picture [-n RUNS] -- COMMAND [ARGS...] (needs DISPLAY)\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_picture: cannot open the display (is DISPLAY set?)\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXErrors);
  std::vector<double> maps, pictures;
  for (int r = 1; r <= runs; ++r) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      execvp(argv[arg], argv + arg);
      std::perror("first_picture: exec");
      _exit(127);
    }
    setpgid(pid, pid);
    double mapMs = -1, pictureMs = -1;
    while (Millis(start, Clock::now()) < 30000) {
      bool mapped = false;
      const bool shown = NonUniformWindow(display, &mapped);
      const Clock::time_point now = Clock::now();
      if (mapped && mapMs < 0) mapMs = Millis(start, now);
      if (shown) {
        pictureMs = Millis(start, now);
        break;
      }
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    StopGroup(pid);
    if (pictureMs < 0) {
      std::fprintf(stderr, "first_picture: run %d: no picture within 30 s\n", r);
      return 1;
    }
    std::fprintf(stderr, "first_picture: run %d/%d: map %.1f ms, picture %.1f ms\n", r, runs, mapMs,
                 pictureMs);
    maps.push_back(mapMs);
    pictures.push_back(pictureMs);
    // Let the server forget the last window before the next run starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::printf("map_ms %.1f\npicture_ms %.1f\n", Median(maps), Median(pictures));
  XCloseDisplay(display);
  return 0;
}
