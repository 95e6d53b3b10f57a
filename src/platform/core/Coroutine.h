#pragma once
// Coroutines for the timed sequences: the standard header where the library has it, else the experimental one
// that the browser build's library ships (same types, one namespace further in). Game code names them `co::`.
#if __has_include(<coroutine>) && !defined(ATELIER_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace co
#else
#include <experimental/coroutine>
namespace co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace co
#endif
