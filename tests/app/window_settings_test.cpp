// The window's place in the settings store: written, read back, and refused when damaged.
#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/memory_settings.h"

namespace {

using platform::RectInt;

TEST(WindowSettings, APlaceStoredIsReadBackAndNothingStoredIsNoPlaceAndNoComplaint) {
  platform::MemorySettings settings;
  std::string complaint;
  EXPECT_EQ(app::ReadWindowPlace(settings, &complaint), std::nullopt);
  EXPECT_EQ(complaint, "");

  app::StoreWindowPlace(settings, {-1200, 40, 540, 960});  // a display left of the first
  EXPECT_EQ(app::ReadWindowPlace(settings, &complaint), (RectInt{-1200, 40, 540, 960}));
  EXPECT_EQ(complaint, "");
  EXPECT_EQ(settings.GetInt("WindowX"), -1200);
  EXPECT_EQ(settings.GetInt("WindowHeight"), 960);
}

TEST(WindowSettings, ADamagedPlaceIsNoPlaceAndTheComplaintNamesTheKey) {
  struct Case {
    const char* key;
    float value;  // stored as a float when not whole
    const char* says;
  } const cases[] = {
      {"WindowWidth", 540.5f, "\"WindowWidth\" is 540.5, not a whole number"},
      {"WindowHeight", -960, "\"WindowHeight\" is -960"},
      {"WindowWidth", 0, "\"WindowWidth\" is 0"},
  };
  for (const Case& c : cases) {
    platform::MemorySettings settings;
    app::StoreWindowPlace(settings, {10, 20, 540, 960});
    if (c.value != static_cast<float>(static_cast<int>(c.value))) {
      settings.SetFloat(c.key, c.value);
    } else {
      settings.SetInt(c.key, static_cast<int>(c.value));
    }
    std::string complaint;
    EXPECT_EQ(app::ReadWindowPlace(settings, &complaint), std::nullopt) << c.says;
    EXPECT_NE(complaint.find(c.says), std::string::npos) << complaint;
    EXPECT_NE(complaint.find("default size"), std::string::npos) << complaint;
  }

  // Three of the four keys: a place half written by hand.
  platform::MemorySettings partial;
  partial.SetInt("WindowX", 10);
  partial.SetInt("WindowWidth", 540);
  partial.SetInt("WindowHeight", 960);
  std::string complaint;
  EXPECT_EQ(app::ReadWindowPlace(partial, &complaint), std::nullopt);
  EXPECT_NE(complaint.find("\"WindowY\" is missing"), std::string::npos) << complaint;
}

}  // namespace
