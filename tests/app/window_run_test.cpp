// The game's own window on a real X server (Xvfb): it opens at the default place, keeps where it
// is in the data folder, reopens there, and opens at the default again when the stored place is
// off the screen. Skipped where there is no Xvfb.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/storage_setup.h"
#include "app/window_settings.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads `fd` up to its first newline or its end; on a busy machine the writer may be slow to
// start, so the wait is long, but it ends.
std::string ReadLine(int fd) {
  std::string line;
  for (int idle = 0; idle < 60 && line.find('\n') == std::string::npos;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 1000);
    if (ready == 0) {
      ++idle;
      continue;
    }
    char buffer[16];
    const ssize_t got = ready > 0 ? read(fd, buffer, sizeof buffer) : -1;
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  return line;
}

// Whether the X server of display `number` takes a connection on its local socket, in the file
// system or in the abstract namespace (where /tmp/.X11-unix is not writable).
bool AcceptsClients(int number) {
  const std::string path = std::string("/tmp/.X11-unix/X").append(std::to_string(number));
  for (const bool abstract : {false, true}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a NUL and is exactly as long as the length given.
    const std::size_t skip = abstract ? 1 : 0;
    path.copy(address.sun_path + skip, sizeof address.sun_path - 1 - skip);
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + skip + path.size());
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool connected =
        s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (s >= 0) close(s);
    if (connected) return true;
  }
  return false;
}

// A private X server on a free display, for the life of the object, its own words in `log`.
// Xvfb names its display on a pipe once it listens, in two writes (the number, then a newline),
// and dies when the second finds the pipe closed: the pipe is kept open to the newline.
class Xvfb {
 public:
  Xvfb(const char* screen, const fs::path& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (logFd >= 0) dup2(logFd, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    const std::string line = pid_ > 0 ? ReadLine(fds[0]) : std::string();
    close(fds[0]);
    if (line.find('\n') == std::string::npos) return;
    const int number = std::atoi(line.c_str());
    if (AcceptsClients(number)) display_ = std::string(":").append(std::to_string(number));
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  /// Empty when the server did not start or takes no clients.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "no Xvfb here";
    dir_ = fs::temp_directory_path() / ("pomelo-window-run-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays a few frames in a window on `x`; a failure holds the exit status and what the game
  // said on standard error.
  testing::AssertionResult Plays(const Xvfb& x) {
    const fs::path errFile = dir_ / "err.txt";
    std::ostringstream command;
    command << "DISPLAY=" << x.display() << " SDL_VIDEODRIVER=x11 " << POMELO_BINARY
            << " --data-dir " << dir_ << " --frames 20 2>" << errFile;
    const int status = std::system(command.str().c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    if (WIFEXITED(status)) {
      failure << "exit " << WEXITSTATUS(status);
    } else {
      failure << "status " << status;
    }
    return failure << "; the game said:\n" << ReadFile(errFile);
  }
  std::optional<platform::RectInt> Stored() {
    std::ostringstream err;
    app::Storage storage = app::OpenStorage(dir_, err);
    return app::ReadWindowPlace(*storage.settings, nullptr);
  }
  void Store(const platform::RectInt& place) {
    std::ostringstream err;
    app::Storage storage = app::OpenStorage(dir_, err);
    app::StoreWindowPlace(*storage.settings, place);
    storage.settings->CommitFrame();
  }

  fs::path dir_;
};

TEST_F(WindowRun, OpensAtTheDefaultKeepsItsPlaceAndLeavesOneOffTheScreen) {
  const fs::path log = dir_ / "xvfb.txt";
  Xvfb x("1920x1080x24", log);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start; it said:\n" << ReadFile(log);
  ASSERT_TRUE(Plays(x));
  // 90 % of 1080 is 972: 60 units of 9 x 16, centred on the screen.
  EXPECT_EQ(Stored(), (platform::RectInt{690, 60, 540, 960}));

  const platform::RectInt moved{100, 50, 600, 900};
  Store(moved);
  ASSERT_TRUE(Plays(x));
  EXPECT_EQ(Stored(), moved);

  Store({2500, 50, 600, 900});  // a second screen, since unplugged
  ASSERT_TRUE(Plays(x));
  EXPECT_EQ(Stored(), (platform::RectInt{690, 60, 540, 960}));
}

}  // namespace
