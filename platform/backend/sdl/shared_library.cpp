/*
 * Loads a library with dlopen and finds its symbols by name: a failed Open leaves the handle null,
 * and Find then answers null itself rather than pass dlsym a null handle.
 */
#include "platform/backend/sdl/shared_library.h"

#include <dlfcn.h>

namespace platform {

bool SharedLibrary::Open(const char* soname, std::string* error) {
  soname_ = soname;
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_ && error) {
    const char* why = dlerror();
    *error = soname_ + " cannot be loaded: " + (why ? why : "no reason given");
  }
  return handle_ != nullptr;
}

void* SharedLibrary::Find(const char* symbol, std::string* error) const {
  void* found = handle_ ? dlsym(handle_, symbol) : nullptr;
  if (!found && error) *error = soname_ + " has no " + symbol;
  return found;
}

}  // namespace platform
