#pragma once

#include <string>
#include <typeinfo>

namespace sb {

// The type's name as the source spells it, without the game's namespace: "KyFishManager".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace sb
