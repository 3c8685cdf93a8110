#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// The fields of one trace event, filled as `fields["column"] = 3;`. Fields
/// keep the order in which they were first set; setting one again replaces
/// its value in place. A value is an integer, a floating-point number, a flag,
/// a string, a list of strings, or null (`fields["best"] = nullptr;`).
class TraceFields {
 public:
  using Value = std::variant<std::int64_t, std::uint64_t, double, bool, std::string,
                             std::vector<std::string>, std::nullptr_t>;

  /// The field being set by `fields[key] = value`. The key is read only during that assignment.
  class Field {
   public:
    template <std::integral T>
    Field& operator=(T value) {
      if constexpr (std::same_as<T, bool>) {
        fields_.Set(key_, value);
      } else if constexpr (std::is_signed_v<T>) {
        fields_.Set(key_, static_cast<std::int64_t>(value));
      } else {
        fields_.Set(key_, static_cast<std::uint64_t>(value));
      }
      return *this;
    }
    template <std::floating_point T>
    Field& operator=(T value) {
      fields_.Set(key_, static_cast<double>(value));
      return *this;
    }
    Field& operator=(std::string_view value) {
      fields_.Set(key_, std::string(value));
      return *this;
    }
    Field& operator=(std::vector<std::string> value) {
      fields_.Set(key_, std::move(value));
      return *this;
    }
    Field& operator=(std::nullptr_t) {
      fields_.Set(key_, nullptr);
      return *this;
    }

   private:
    friend class TraceFields;
    Field(TraceFields& fields, std::string_view key) : fields_(fields), key_(key) {}

    TraceFields& fields_;
    std::string_view key_;
  };

  Field operator[](std::string_view key) { return Field(*this, key); }

  /// The fields in the order they were first set.
  const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

 private:
  void Set(std::string_view key, Value value);

  std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace platform
