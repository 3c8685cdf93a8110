// The game's own window on a real X server (Xvfb): it opens at the default place, keeps where it
// is in the data folder, reopens there, and opens at the default again when the stored place is
// off the screen. Skipped where there is no Xvfb.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/storage_setup.h"
#include "app/window_settings.h"

namespace {

namespace fs = std::filesystem;

// A private X server on a free display, for the life of the object.
class Xvfb {
 public:
  explicit Xvfb(const char* screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char buffer[16] = {};
    if (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], buffer, sizeof buffer - 1) > 0) {
      display_ = std::string(":").append(std::to_string(std::atoi(buffer)));
    }
    close(fds[0]);
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  /// Empty when the server did not start.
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

  // Plays a few frames in a window on `x`; the exit code.
  int Play(const Xvfb& x) {
    std::ostringstream command;
    command << "DISPLAY=" << x.display() << " SDL_VIDEODRIVER=x11 " << POMELO_BINARY
            << " --data-dir " << dir_ << " --frames 20 2>" << (dir_ / "err.txt");
    const int status = std::system(command.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  Xvfb x("1920x1080x24");
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  ASSERT_EQ(Play(x), 0);
  // 90 % of 1080 is 972: 60 units of 9 x 16, centred on the screen.
  EXPECT_EQ(Stored(), (platform::RectInt{690, 60, 540, 960}));

  const platform::RectInt moved{100, 50, 600, 900};
  Store(moved);
  ASSERT_EQ(Play(x), 0);
  EXPECT_EQ(Stored(), moved);

  Store({2500, 50, 600, 900});  // a second screen, since unplugged
  ASSERT_EQ(Play(x), 0);
  EXPECT_EQ(Stored(), (platform::RectInt{690, 60, 540, 960}));
}

}  // namespace
