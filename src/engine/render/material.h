#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"

namespace sb {

// "Sprite", "Water" or "Dad/RimLight Lite".
std::optional<Shader> FindShader(std::string_view name);
std::string_view ShaderName(Shader shader);

// How a mesh looks: a shader and its named properties. Copy it to give one renderer a look of its own.
struct Material {
    static constexpr std::string_view kMainTexture = "_MainTex";
    // Shader::Water: the web of light and its colour.
    static constexpr std::string_view kLightTexture = "_LightTex";
    static constexpr std::string_view kLightColor = "_LightColor";
    // Shader::RimLight: the colour of the rim.
    static constexpr std::string_view kOutlineColor = "_OutlineColor";

    struct TextureSlot {
        const Texture* texture = nullptr;
        Vec2 offset{0};
        Vec2 scale{1};
    };

    // The first form makes the slot if need be; the second gives an empty one.
    TextureSlot& Slot(std::string_view property = kMainTexture);
    TextureSlot Slot(std::string_view property = kMainTexture) const;
    // White until set.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

    std::string name;
    Shader shader = Shader::Sprite;
    Color color = kWhite;
    std::map<std::string, TextureSlot, std::less<>> textures;
    std::map<std::string, Color, std::less<>> colors;
};

// Materials and meshes are plain data that any number of renderers may share.
using SharedMaterial = std::shared_ptr<Material>;

}  // namespace sb
