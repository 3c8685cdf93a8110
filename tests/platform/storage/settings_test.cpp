// Behaviour every Settings implementation shares, run against each of them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/database.h"
#include "platform/storage/memory_settings.h"
#include "platform/storage/sqlite_settings.h"
#include "tests/platform/storage/scratch_files.h"

namespace platform {
namespace {

// Wraps the store so that both kinds offer a member called settings, which is what the fixture
// reaches for.
struct MemoryStore {
  MemorySettings settings;
};

// Members are built in this order and destroyed in reverse, and each step needs the one before:
// the folder holds the file, the database reports to errors, and the settings use the database.
// Reordering them would break construction or remove the folder under an open connection.
struct SqliteStore {
  scratch::TempDir dir;
  std::ostringstream errors;
  std::unique_ptr<Database> database = Database::Open(dir / "save.db", errors);
  SqliteSettings settings{*database};
};

template <typename Store>
class SettingsBehaviour : public ::testing::Test {
 protected:
  // Hands out the base interface, so the tests can use nothing that one store has and the other
  // lacks. They call it through this-> because the base class depends on the template parameter.
  Settings& settings() { return store_.settings; }

  Store store_;
};

class StoreNames {
 public:
  template <typename Store>
  static std::string GetName(int) {
    // Replaces the default numbered suffix in the test names. A third store would need its own
    // branch, or it would be named Sqlite too.
    return std::is_same_v<Store, MemoryStore> ? "Memory" : "Sqlite";
  }
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(SettingsBehaviour, Stores, StoreNames);

TYPED_TEST(SettingsBehaviour, MissingKeyReadsZero) {
  Settings& settings = this->settings();
  // With one key stored, a lookup that ignored or loosened the key would return 5 instead of 0.
  settings.SetInt("present", 5);
  // The last two differ from the stored key by case and by a trailing space, so keys must match
  // exactly.
  for (const std::string key : {"absent", "", "Present", "present "}) {
    EXPECT_FALSE(settings.HasKey(key)) << key;
    EXPECT_EQ(settings.GetInt(key), 0) << key;
    EXPECT_EQ(settings.GetFloat(key), 0.0f) << key;
  }
}

TYPED_TEST(SettingsBehaviour, ValuesReadBackExactly) {
  Settings& settings = this->settings();
  const std::vector<int> ints = {
      0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // 0.1f and 1/3 have no exact short decimal form, and the others sit at the edges of the format,
  // so rounding or a trip through short text would show up.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < ints.size(); ++i) settings.SetInt("int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    settings.SetFloat("float" + std::to_string(i), floats[i]);
  }
  settings.CommitFrame();

  for (size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(settings.GetInt("int" + std::to_string(i)), ints[i]);
  }
  for (size_t i = 0; i < floats.size(); ++i) {
    // Bits, not ==, so -0 and 0 are told apart.
    EXPECT_EQ(std::bit_cast<uint32_t>(settings.GetFloat("float" + std::to_string(i))),
              std::bit_cast<uint32_t>(floats[i]))
        << floats[i];
  }
}

TYPED_TEST(SettingsBehaviour, KeyHoldingTheOtherTypeReadsZero) {
  Settings& settings = this->settings();
  settings.SetInt("lives", 3);
  settings.SetFloat("volume", 0.75f);

  EXPECT_TRUE(settings.HasKey("lives"));
  EXPECT_TRUE(settings.HasKey("volume"));
  // The stored 3 is not converted to 3.0f, and 0.75f is not truncated: a type mismatch reads like
  // a missing key, although HasKey still finds it.
  EXPECT_EQ(settings.GetFloat("lives"), 0.0f);
  EXPECT_EQ(settings.GetInt("volume"), 0);
}

TYPED_TEST(SettingsBehaviour, OverwriteReplacesValueAndType) {
  Settings& settings = this->settings();
  settings.SetInt("best", 100);
  settings.CommitFrame();
  // Read back before CommitFrame, so a pending write must already hide the committed 100.
  settings.SetInt("best", 250);
  EXPECT_EQ(settings.GetInt("best"), 250);

  settings.SetFloat("best", 2.5f);
  settings.CommitFrame();
  EXPECT_EQ(settings.GetFloat("best"), 2.5f);
  EXPECT_EQ(settings.GetInt("best"), 0);

  // Turns the float back into an int without a commit, so the old 2.5 must not remain readable
  // beside it.
  settings.SetInt("best", 7);
  EXPECT_EQ(settings.GetInt("best"), 7);
  EXPECT_EQ(settings.GetFloat("best"), 0.0f);
}

TYPED_TEST(SettingsBehaviour, DeleteAllForgetsEveryKeyAndTheStoreKeepsWorking) {
  Settings& settings = this->settings();
  settings.SetInt("level", 9);
  settings.SetFloat("music", 0.5f);
  settings.CommitFrame();

  settings.DeleteAll();
  // No CommitFrame comes in between: the deletion has to show at once, even for values already
  // committed.
  EXPECT_FALSE(settings.HasKey("level"));
  EXPECT_FALSE(settings.HasKey("music"));
  EXPECT_EQ(settings.GetInt("level"), 0);

  // Writing one old key again must bring back that key alone, so music is checked once more after
  // the commit.
  settings.SetInt("level", 1);
  settings.CommitFrame();
  EXPECT_EQ(settings.GetInt("level"), 1);
  EXPECT_FALSE(settings.HasKey("music"));
}

}  // namespace
}  // namespace platform
