#pragma once

#include <string>
#include <vector>

namespace platform {

/// A stored value that could not be read as the kind it was stored as.
struct UnreadSetting {
  std::string key;
  /// The kind it was stored as: "int" or "float".
  std::string kind;
  /// What the file held, in words: "the text 'loud'", "NULL", "the real number 1e+300", ...
  std::string found;

  bool operator==(const UnreadSetting&) const = default;
};

// The player's stored preferences (volume, last level, tutorial flags). Every read comes from
// memory so gameplay code may read freely each frame; writes become durable in CommitFrame.
// Used from the game thread only.
class Settings {
 public:
  virtual ~Settings() = default;

  /// The int stored under `key`; 0 when the key is missing or holds a float.
  virtual int GetInt(const std::string& key) const = 0;
  /// The float stored under `key`; 0 when the key is missing or holds an int.
  virtual float GetFloat(const std::string& key) const = 0;
  /// Stores `value` under `key`, replacing whatever the key held (of either type).
  virtual void SetInt(const std::string& key, int value) = 0;
  /// Stores `value` under `key`, replacing whatever the key held (of either type).
  virtual void SetFloat(const std::string& key, float value) = 0;
  /// True when `key` holds a value of either type.
  virtual bool HasKey(const std::string& key) const = 0;
  /// Every key that holds a value, in no particular order.
  virtual std::vector<std::string> Keys() const = 0;
  /// Forgets every key.
  virtual void DeleteAll() = 0;
  /// The values found at load that are no value of their kind (a text, a blob or a NULL where
  /// an int belongs, a number past an int's or a float's range): each reads as missing, and is
  /// left in the file until its key is written. Empty for a store that loads nothing.
  virtual std::vector<UnreadSetting> UnreadSettings() const { return {}; }
  /// Engine only, at the end of every frame: makes the frame's writes durable; free if none.
  virtual void CommitFrame() = 0;
  /// Engine only, at scene loads, when a scene pauses and at quit: commits, then compacts; takes
  /// milliseconds.
  virtual void Checkpoint() = 0;
};

}  // namespace platform
