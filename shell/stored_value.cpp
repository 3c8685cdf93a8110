#include "shell/stored_value.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace {

// "stored setting "key" is what; using instead", the form every such line takes.
void Complain(StoredComplaints* complaints, const std::string& key, const std::string& what,
              std::string_view instead) {
  std::ostringstream line;
  line << "stored setting \"" << key << "\" " << what << "; using " << instead;
  complaints->Add(key, line.str());
}

// A value the store found but could not read as its kind reads as missing; the check still
// names it, with what the file held.
bool ComplainOfUnread(const platform::Settings& settings, const std::string& key,
                      std::string_view instead, StoredComplaints* complaints) {
  for (const platform::UnreadSetting& unread : settings.UnreadSettings()) {
    if (unread.key != key) continue;
    Complain(complaints, key, UnreadText(unread), instead);
    return true;
  }
  return false;
}

// Each getter reads 0 for a value of the other kind; a key present with a 0 of the wanted
// kind and something else of the other is that other kind.
bool HoldsFloat(const platform::Settings& settings, const std::string& key) {
  return settings.GetInt(key) == 0 && settings.GetFloat(key) != 0.0f;
}
bool HoldsInt(const platform::Settings& settings, const std::string& key) {
  return settings.GetFloat(key) == 0.0f && settings.GetInt(key) != 0;
}

}  // namespace

std::string UnreadText(const platform::UnreadSetting& unread) {
  return "holds " + unread.found + ", not " + (unread.kind == "int" ? "an int" : "a float");
}

void StoredComplaints::Add(const std::string& key, std::string line) {
  lines.push_back(std::move(line));
  keys.push_back(key);
}

bool StoredComplaints::Names(std::string_view key) const {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<int> ReadStoredInt(const platform::Settings& settings, const std::string& key,
                                 int low, int high, std::string_view instead,
                                 StoredComplaints* complaints) {
  if (!settings.HasKey(key)) {
    if (complaints) ComplainOfUnread(settings, key, instead, complaints);
    return std::nullopt;
  }
  const int stored = settings.GetInt(key);
  const bool isFloat = HoldsFloat(settings, key);
  if (!isFloat && stored >= low && stored <= high) return stored;
  if (complaints) {
    std::ostringstream what;
    what << "is ";
    const bool anyInt =
        low == std::numeric_limits<int>::min() && high == std::numeric_limits<int>::max();
    if (isFloat) {
      what << "the float " << settings.GetFloat(key) << ", not a whole number";
      if (!anyInt) what << " from " << low << " to " << high;
    } else {
      what << stored << ", not " << low << " to " << high;
    }
    Complain(complaints, key, what.str(), instead);
  }
  return std::nullopt;
}

std::optional<float> ReadStoredFloat(const platform::Settings& settings, const std::string& key,
                                     bool (*fits)(float), std::string_view range,
                                     std::string_view instead, StoredComplaints* complaints) {
  if (!settings.HasKey(key)) {
    if (complaints) ComplainOfUnread(settings, key, instead, complaints);
    return std::nullopt;
  }
  const float stored = settings.GetFloat(key);
  const bool isInt = HoldsInt(settings, key);
  if (!isInt && fits(stored)) return stored;
  if (complaints) {
    std::ostringstream what;
    what << "is ";
    if (isInt) {
      what << "the int " << settings.GetInt(key);
    } else {
      what << stored;
    }
    what << ", not " << range;
    Complain(complaints, key, what.str(), instead);
  }
  return std::nullopt;
}
