#pragma once

#include <string>
#include <typeinfo>

namespace tovinka::common {

// The text form of an object in log lines: its dynamic class name without namespaces.
class TypeName {
public:
    static std::string of(const std::type_info& type);
};

}  // namespace tovinka::common
