/*
 * Maps shaders to names and back, and keeps a material's textures and colours by property name,
 * with defaults for those not set.
 */
#include "engine/render/material.h"

namespace sb {

std::optional<Shader> FindShader(std::string_view name) {
    // A shader must be in this list to be found by name, and needs its own case in ShaderName, or
    // it passes for "Sprite".
    for (const Shader shader : {Shader::Sprite, Shader::Water, Shader::RimLight}) {
        if (name == ShaderName(shader)) return shader;
    }
    return std::nullopt;
}

std::string_view ShaderName(Shader shader) {
    switch (shader) {
        case Shader::Water: return "Water";
        case Shader::RimLight: return "Dad/RimLight Lite";
        default: return "Sprite";
    }
}

Material::TextureSlot& Material::Slot(std::string_view property) {
    // Lookup alone adds an empty slot, unlike the const form.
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
