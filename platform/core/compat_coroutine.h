#pragma once

// <coroutine>, on every standard library the game is built with. libc++ before 14 (Debian's
// emscripten brings 13) has only the Coroutines TS header; its names are the same
// types, brought into std so the sequences are written once. Elsewhere this is <coroutine>.

#include <version>  // names the standard library

#if !defined(__cpp_lib_coroutine)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
