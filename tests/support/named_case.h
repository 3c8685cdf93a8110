#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

namespace testing_support {

/// A table row of a parameterised test that says in `name` what it covers.
template <typename Case>
concept NamedCase = requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
};

/// Prints a named case as its name, so ctest's listing and GoogleTest's failure
/// messages say "GetParam() = GridFull" rather than the row's raw bytes.
/// GoogleTest finds it by argument-dependent lookup: bring it in with
/// `using testing_support::PrintTo;` in the namespace that declares the case.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace testing_support
