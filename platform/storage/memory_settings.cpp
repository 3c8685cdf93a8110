/*
 * Keeps settings in one map through the shared setting helpers, so after SetFloat("a", 0.5f)
 * GetInt("a") gives 0.
 */
#include "platform/storage/memory_settings.h"

namespace platform {

int MemorySettings::GetInt(const std::string& key) const { return ReadSetting<int>(values_, key); }

float MemorySettings::GetFloat(const std::string& key) const {
  return ReadSetting<float>(values_, key);
}

void MemorySettings::SetInt(const std::string& key, int value) {
  // The result, whether the value changed, is dropped: with no file behind the map there is
  // nothing to save.
  WriteSetting(values_, key, value);
}

void MemorySettings::SetFloat(const std::string& key, float value) {
  WriteSetting(values_, key, value);
}

bool MemorySettings::HasKey(const std::string& key) const { return values_.contains(key); }

std::vector<std::string> MemorySettings::Keys() const { return KeysOf(values_); }

void MemorySettings::DeleteAll() { values_.clear(); }

void MemorySettings::CommitFrame() {}

void MemorySettings::Checkpoint() {}

}  // namespace platform
