/*
 * Turns the ABI's symbols into readable names and strips namespace qualifiers from type names.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace sb {

std::string Demangle(const char* symbol) {
    // The demangler allocates with malloc, hence free as the deleter; it returns null for text it
    // cannot decode.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           std::free);
    return demangled ? demangled.get() : symbol;
}

std::string TypeName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    for (const std::string_view scope : {"sb::", "(anonymous namespace)::"}) {
        // Searching again after each erase also reaches template arguments: sb::Ref<sb::Fish>
        // becomes Ref<Fish>.
        for (auto at = name.find(scope); at != std::string::npos; at = name.find(scope)) name.erase(at, scope.size());
    }
    return name;
}

}  // namespace sb
