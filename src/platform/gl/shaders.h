#pragma once

#include "engine/render/draw_list.h"

namespace sb {

// Where each field of a Vertex enters the shaders.
enum Attribute : unsigned { kPositionAttribute, kUvAttribute, kColorAttribute, kReliefAttribute };

// The GL program of one Shader. `DrawState::texture` is on texture unit 0, `secondTexture` on unit 1.
class ShaderProgram {
public:
    // Throws StartupError when the driver refuses it. A Shader::Sprite that is not `textured` draws its vertex colours
    // alone, as it would with a white texture, at less cost.
    explicit ShaderProgram(Shader shader, bool textured = true);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use(const DrawState& state) const;

private:
    unsigned name_;
    int parameters_ = -1;
    int tint_ = -1;
};

}  // namespace sb
