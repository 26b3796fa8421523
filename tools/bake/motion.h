#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace sb::bake {

// Poses `element` as a list of motions ("swing 10 40 20; movex 0 4 0") has it at phase `t`, from 0 to 1.
void ApplyMotions(pugi::xml_node element, std::string_view motions, double t);

// Path data part of the way between two paths that have the same commands.
std::string BlendPaths(std::string_view from, std::string_view to, double amount);

}  // namespace sb::bake
