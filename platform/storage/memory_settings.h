#pragma once

#include <string>

#include "platform/storage/setting_map.h"
#include "platform/storage/settings.h"

namespace platform {

// Settings that live only as long as the object: for tests, tools, and for running on when the
// save file cannot be used at all.
class MemorySettings final : public Settings {
 public:
  /// See Settings::GetInt.
  int GetInt(const std::string& key) const override;
  /// See Settings::GetFloat.
  float GetFloat(const std::string& key) const override;
  /// See Settings::SetInt.
  void SetInt(const std::string& key, int value) override;
  /// See Settings::SetFloat.
  void SetFloat(const std::string& key, float value) override;
  /// See Settings::HasKey.
  bool HasKey(const std::string& key) const override;
  /// See Settings::Keys.
  std::vector<std::string> Keys() const override;
  /// See Settings::DeleteAll.
  void DeleteAll() override;
  /// Nothing to make durable; does nothing.
  void CommitFrame() override;
  /// Nothing to compact; does nothing.
  void Checkpoint() override;

 private:
  SettingMap values_;
};

}  // namespace platform
