#pragma once

#include <string>

namespace platform {

/// A shared library opened while the game runs rather than as the process starts, kept open for
/// the rest of the run. Each library linked to the game is mapped before main runs, with all it
/// pulls in; one the first moments do not need costs the window time it need not wait.
class SharedLibrary {
 public:
  /// Opens `soname` (as "libfontconfig.so.1"); false, with why in `error`, when it cannot.
  bool Open(const char* soname, std::string* error);
  /// Sets `function` to the library's `symbol`; false, with why, when it has none.
  template <typename F>
  bool Bind(F*& function, const char* symbol, std::string* error) const {
    function = reinterpret_cast<F*>(Find(symbol, error));
    return function != nullptr;
  }

 private:
  void* Find(const char* symbol, std::string* error) const;

  void* handle_ = nullptr;
  std::string soname_;
};

}  // namespace platform
