#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the class name alone: drop namespaces but not template arguments.
    const size_t angle = name.find('<');
    const size_t colon = name.rfind("::", angle);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace eng
