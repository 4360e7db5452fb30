// Readable class names for log lines ("GameManager", not a mangled symbol).
#pragma once

#include <string>
#include <typeinfo>

namespace eng {

// The unqualified, demangled name of a type.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace eng
