// The function tables answer a module's calls, and no exception may cross from the host into
// the module's frames. NoThrow<F> is F as a table entry: an exception out of F is caught and
// counted, and the entry answers failure instead: a null pointer, false, zero, nothing, or
// the failure answer given to NoThrowOr<F, failure>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "base/caught_exceptions.h"

namespace minihost {

template <auto Function, auto Failure, typename Signature = decltype(Function)>
struct TableEntry;

template <auto Function, auto Failure, typename Answer, typename... Args>
struct TableEntry<Function, Failure, Answer (*)(Args...)> {
  static Answer Call(Args... args) noexcept {
    try {
      return Function(args...);
    } catch (const std::bad_alloc&) {
      CountCaught(true);
    } catch (...) {
      CountCaught(false);
    }
    if constexpr (std::is_same_v<decltype(Failure), std::nullptr_t>) {
      return Answer();
    } else {
      return Failure;
    }
  }
};

template <auto Function>
constexpr auto NoThrow = &TableEntry<Function, nullptr>::Call;
template <auto Function, auto Failure>
constexpr auto NoThrowOr = &TableEntry<Function, Failure>::Call;

}  // namespace minihost
