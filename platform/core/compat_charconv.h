#pragma once

// <charconv>, with floating-point std::from_chars and std::to_chars on every standard library
// the game is built with. libc++ before 14 converts only whole numbers; there the float forms are
// strtod's and snprintf's, held to charconv's grammar (no leading space or '+', no hex without
// the format asking for it) so both builds accept and refuse the same text. Elsewhere this is
// <charconv>.

#include <charconv>
#include <version>  // names the standard library

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool hexLike = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (p == last || *p == ' ' || *p == '\t' || *p == '\n' || *p == '+' || hexLike) {
    // A hex prefix reads as its leading 0, as from_chars does.
    if (hexLike) {
      value = first[0] == '-' ? -0.0 : 0.0;
      return {p + 1, errc()};
    }
    return {first, errc::invalid_argument};
  }
  const string text(first, last);  // strtod wants a terminated string
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  double wide = 0;
  const from_chars_result r = from_chars(first, last, wide);
  if (r.ec != errc()) return r;
  const auto narrow = static_cast<float>(wide);
  if (wide != 0 && narrow == 0) return {r.ptr, errc::result_out_of_range};
  if ((wide > 3.4028234663852886e38 || wide < -3.4028234663852886e38) && wide == wide &&
      wide - wide == 0) {
    return {r.ptr, errc::result_out_of_range};
  }
  value = narrow;
  return r;
}

// The fixed form at a given precision, the one the game writes numbers with.
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
  if (format != chars_format::fixed) return {last, errc::value_too_large};
  const int n = snprintf(nullptr, 0, "%.*f", precision, static_cast<double>(value));
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  const string text(static_cast<size_t>(n) + 1, '\0');
  snprintf(const_cast<char*>(text.data()), text.size(), "%.*f", precision,
           static_cast<double>(value));
  for (int i = 0; i < n; ++i) first[i] = text[static_cast<size_t>(i)];
  return {first + n, errc()};
}

}  // namespace std
#endif
