#pragma once

// <bit>, with std::bit_cast on every standard library the game is built with: libc++ before 14
// lacks it, though its compiler has the builtin it is made of. Elsewhere this is <bit>.

#include <bit>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
