/*
 * Checks that a picture written to a cache file reads back unchanged, and that a file which is
 * damaged, missing or asked for under other terms is refused with a reason. The fixture gives each
 * test a folder path of its own and clears it before and after. Tests write a generated pattern,
 * in some cases harm the file, then read it with a key and size that must match those it was
 * written with. The last test runs two writers against one reader.
 */
#include "platform/render/image_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/image.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kKey = 0x1234abcd5678ef90ull;

// The bytes depend on position and seed, wrapping at 256. Multiples of 31 alone would repeat every
// 256 bytes, so the shifted term adds one more for each 512 bytes passed.
Image Pattern(int width, int height, int seed) {
  Image image = MakeImage(width, height);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) {
    image.rgba[i] = static_cast<std::uint8_t>(i * 31 + seed * 7 + (i >> 9));
  }
  return image;
}

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running side by side out of each other's files. The
    // folder is only cleared here, not made, so a write has to create it.
    dir_ = fs::path(testing::TempDir()) /
           ("pomelo-image-cache-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(ImageCacheTest, KeepsThePictureExactlyInAFolderItMakes) {
  const Image image = Pattern(37, 11, 1);
  const fs::path file = dir_ / "deeper" / "picture.rgba";
  std::string why;
  ASSERT_TRUE(WriteCachedImage(file, kKey, image, &why)) << why;
  const auto read = ReadCachedImage(file, kKey, 37, 11, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->width, 37);
  EXPECT_EQ(read->height, 11);
  EXPECT_EQ(read->rgba, image.rgba);
  // Nothing but the picture is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// One way to spoil a good file or ask for it wrongly; `why` is a piece of the message the refusal
// must contain.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> harm;
  std::uint64_t askedKey = kKey;
  int askedWidth = 37, askedHeight = 11;
  const char* why;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedCache : public ImageCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCache, IsNeverTakenForThePicture) {
  const Damage& d = GetParam();
  const fs::path file = dir_ / "picture.rgba";
  ASSERT_TRUE(WriteCachedImage(file, kKey, Pattern(37, 11, 2)));
  d.harm(file);
  std::string why;
  EXPECT_FALSE(ReadCachedImage(file, d.askedKey, d.askedWidth, d.askedHeight, &why));
  // Matching the reason shows the case was refused for its own fault and not for some other one.
  EXPECT_NE(why.find(d.why), std::string::npos) << why;
}

// Swapping 37 x 11 for 11 x 37 keeps 407 pixels, so the length alone cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCache,
    ::testing::Values(
        Damage{"Missing", [](const fs::path& f) { fs::remove(f); }, kKey, 37, 11, "opened"},
        Damage{"CutShort", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); },
               kKey, 37, 11, "length"},
        Damage{"OnePixelChanged",
               [](const fs::path& f) { Rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 4; }); },
               kKey, 37, 11, "damaged"},
        Damage{
            "HeaderOverwritten",
            [](const fs::path& f) { Rewrite(f, [](std::string& b) { b.replace(0, 4, "GIF8"); }); },
            kKey, 37, 11, "not a kept picture"},
        Damage{"OfAnotherRecipe", [](const fs::path&) {}, kKey + 1, 37, 11, "another recipe"},
        Damage{"OfAnotherSizeOfTheSameLength", [](const fs::path&) {}, kKey, 11, 37,
               "another recipe"},
        Damage{"AFolderInItsPlace",
               [](const fs::path& f) {
                 // A folder cannot be created while the file still holds its name.
                 fs::remove(f);
                 fs::create_directory(f);
               },
               kKey, 37, 11, "not a regular file"}));

TEST_F(ImageCacheTest, AFileThatCannotBeWrittenLeavesThePlaceAsItWas) {
  // The folder's place is taken by a file: nothing can be made under it.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocked") << "a file";
  std::string why;
  EXPECT_FALSE(WriteCachedImage(dir_ / "blocked" / "picture.rgba", kKey, Pattern(4, 4, 3), &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ImageCacheTest, WritersAtTheSameTimeNeverShowAReaderHalfAPicture) {
  // Processes share the cache: two pictures written over one another again and again while a
  // reader reads. Once there is a file, each read finds one of the two, whole.
  const fs::path file = dir_ / "picture.rgba";
  // Seeds 4 and 5 make every byte differ by 7, so a mixture of the two equals neither.
  const Image a = Pattern(64, 64, 4), b = Pattern(64, 64, 5);
  // Written before the threads start, so even the first read finds a file.
  ASSERT_TRUE(WriteCachedImage(file, kKey, a));
  std::atomic<bool> stop{false};
  std::atomic<int> writes{0};
  std::vector<std::thread> writers;
  for (const Image* image : {&a, &b}) {
    // The pointer is captured by value because the loop variable changes while the thread runs.
    writers.emplace_back([&, image] {
      while (!stop) {
        ASSERT_TRUE(WriteCachedImage(file, kKey, *image));
        ++writes;
      }
    });
  }
  int reads = 0;
  // Runs until both counts reach 200, so neither side can finish before the other has done real
  // work.
  while (reads < 200 || writes < 200) {
    std::string why;
    const auto read = ReadCachedImage(file, kKey, 64, 64, &why);
    ASSERT_TRUE(read) << why;
    ASSERT_TRUE(read->rgba == a.rgba || read->rgba == b.rgba);
    ++reads;
  }
  // Writers loop until this is set, so it must come before the joins, and the joins before the
  // folder is counted.
  stop = true;
  for (std::thread& t : writers) t.join();
  // No writer left a temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace platform
