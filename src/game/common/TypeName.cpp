/*
 * Turns a type_info into a short class name by demangling it.
 */
#include "common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tovinka::common {

std::string TypeName::of(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t templateStart = name.find('<');
    // Searching back from the first '<' keeps template arguments whole: "a::Foo<b::Bar>" gives
    // "Foo<b::Bar>", not "Bar>".
    const size_t scope = name.rfind("::", templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace tovinka::common
