#include "engine/render/material.h"

namespace sb {

std::optional<Shader> FindShader(std::string_view name) {
    if (name == "Sprite") return Shader::Sprite;
    if (name == "Water") return Shader::Water;
    if (name == "Dad/RimLight Lite") return Shader::RimLight;
    return std::nullopt;
}

Material::TextureSlot& Material::Slot(std::string_view property) {
    return textures[std::string(property)];
}

Material::TextureSlot Material::Slot(std::string_view property) const {
    const auto found = textures.find(property);
    return found == textures.end() ? TextureSlot{} : found->second;
}

Color Material::GetColor(std::string_view property) const {
    const auto found = colors.find(property);
    return found == colors.end() ? kWhite : found->second;
}

void Material::SetColor(std::string_view property, Color value) {
    colors[std::string(property)] = value;
}

}  // namespace sb
