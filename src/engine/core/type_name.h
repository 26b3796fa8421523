#pragma once

#include <string>
#include <typeinfo>

namespace sb {

// A symbol or type as the source spells it; any other text as it is.
std::string Demangle(const char* symbol);

// The type's name as the source spells it, without the game's namespace: "KyFishManager".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace sb
