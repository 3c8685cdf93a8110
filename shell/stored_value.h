#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/settings.h"

/// What the start-up check of the stored values found: one line a value read as something
/// else than stored, and the keys those lines name.
struct StoredComplaints {
  std::vector<std::string> lines;
  std::vector<std::string> keys;

  void Add(const std::string& key, std::string line);
  bool Names(std::string_view key) const;
};

/// What the store found under a key it could not read, in words for a line: "holds the text
/// 'loud', not an int".
std::string UnreadText(const platform::UnreadSetting& unread);

/// The int stored under `key` when it is one from `low` to `high`; none when the key is
/// missing, holds a float, holds no value the store could read, or is out of range. Given
/// `complaints`, a value that is there but unusable adds one line naming the key, what was
/// found and `instead`, what the game uses in its place.
std::optional<int> ReadStoredInt(const platform::Settings& settings, const std::string& key,
                                 int low, int high, std::string_view instead,
                                 StoredComplaints* complaints);

/// The float stored under `key` when `fits` it (`range` says so in words, for the line);
/// otherwise as ReadStoredInt.
std::optional<float> ReadStoredFloat(const platform::Settings& settings, const std::string& key,
                                     bool (*fits)(float), std::string_view range,
                                     std::string_view instead, StoredComplaints* complaints);
