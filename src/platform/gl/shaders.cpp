/*
 * Holds the GLSL of each way of drawing and builds it into GL programs. `SourcesOf` picks a pair
 * of bodies, `AttachStage` compiles each behind its prelude, and the constructor links them and
 * sets the uniforms that stay the same; `Use` then sets those that change with each `DrawState`. A
 * failed compile or link throws from `Require`. A GL context must be current throughout.
 */
#include "platform/gl/shaders.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <array>

#include "platform/startup_error.h"

// Without a GPU each instruction of a fragment shader is paid for a million times a frame, so all that can be worked
// out for each vertex is.
namespace sb {
namespace {

struct Sources {
    const char* vertex;
    const char* fragment;
};

// GLSL wants `#version` on the very first line, so the text starts right after the parenthesis.
// `Place` maps 0 to -1 and `screenSize` to 1 on each axis, without a flip.
constexpr const char* kVertexPrelude = R"(#version 300 es
in vec2 position;
in vec2 uv;
in vec4 color;
in float relief;
uniform vec4 parameters;
uniform vec4 tint;
uniform vec2 screenSize;
vec4 Place() { return vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0); }
)";

// GLSL ES gives fragment shaders no default precision for floats, so one must be stated before a
// body declares any.
constexpr const char* kFragmentPrelude = R"(#version 300 es
precision highp float;
uniform highp sampler2D picture;
uniform highp sampler2D secondPicture;
out vec4 result;
)";

constexpr Sources kSprite{R"(
out vec2 at;
out vec4 shade;
void main() {
    gl_Position = Place();
    at = uv;
    shade = color;
})",
                          R"(
in vec2 at;
in vec4 shade;
void main() { result = texture(picture, at) * shade; })"};

// It shares the sprite's vertex stage, so `shade` must keep the name and type it has there.
constexpr Sources kPlain{kSprite.vertex, R"(
in vec2 at;
in vec4 shade;
void main() { result = shade; })"};

// Two copies of the web drift through each other, and flare where their lines cross. Crests and troughs
// gleam alike, since a dark ripple would look like a stain.
constexpr Sources kWater{R"(
out vec2 bedAt;
out vec4 webAt;
out float gleam;
flat out vec4 base;
flat out vec3 lightColor;
void main() {
    gl_Position = Place();
    float height = clamp(relief, -2.0, 2.0);
    bedAt = uv + height * vec2(0.004, 0.007);
    vec2 web = (uv + height * vec2(0.010, 0.018)) * parameters.zw;
    webAt = vec4(web + parameters.xy, web.yx * 0.71 + vec2(0.37, 0.0) - parameters.xy);
    gleam = min(abs(height), 1.2);
    base = color;
    lightColor = tint.rgb * tint.a * color.a;
})",
                         R"(
in vec2 bedAt;
in vec4 webAt;
in float gleam;
flat in vec4 base;
flat in vec3 lightColor;
void main() {
    float near = texture(secondPicture, webAt.xy).r;
    float far = texture(secondPicture, webAt.zw).r;
    result = texture(picture, bedAt) * vec4(base.rgb * (1.0 + 0.14 * gleam), base.a);
    result.rgb += lightColor * ((1.0 + 1.5 * gleam) * (0.6 * (near + far) + 1.6 * near * far));
})"};

// `relief` says how far the surface faces the viewer. At 0.5 the colour is dimmed to 0.775 and the
// rim adds a quarter of the tint; at 1 the colour is full and the rim gone. The square is taken
// for each pixel, since squared at the vertices it would fade in a straight line. Multiplying by
// `result.a` keeps the rim off transparent texels.
constexpr Sources kRimLight{R"(
out vec2 at;
out vec4 shade;
out vec4 rim;
void main() {
    gl_Position = Place();
    at = uv;
    float facing = clamp(relief, 0.0, 1.0);
    shade = vec4(color.rgb * (0.55 + 0.45 * facing), color.a);
    rim = vec4(tint.rgb * tint.a, 1.0 - facing);
})",
                            R"(
in vec2 at;
in vec4 shade;
in vec4 rim;
void main() {
    result = texture(picture, at) * shade;
    result.rgb += rim.rgb * (rim.a * rim.a * result.a);
})"};

// `textured` matters only to the default case; water and rim light sample a picture either way.
const Sources& SourcesOf(Shader shader, bool textured) {
    switch (shader) {
        case Shader::Water: return kWater;
        case Shader::RimLight: return kRimLight;
        default: return textured ? kSprite : kPlain;
    }
}

// Serves both compiling and linking, as GL's getters for shaders and programs have the same
// signatures. A log longer than the array is cut, still ending in a null.
void Require(GLuint object, GLenum status, decltype(glGetShaderiv)* getStatus, decltype(glGetShaderInfoLog)* getLog) {
    GLint succeeded = GL_FALSE;
    getStatus(object, status, &succeeded);
    if (succeeded) return;
    std::array<char, 1024> log{};
    getLog(object, log.size(), nullptr, log.data());
    throw StartupError(fmt::format("The graphics driver refused a shader: {}", log.data()));
}

void AttachStage(GLuint program, GLenum stage, const char* prelude, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings into one source; without lengths, each must end in a null.
    const std::array sources{prelude, body};
    glShaderSource(shader, sources.size(), sources.data(), nullptr);
    glCompileShader(shader);
    Require(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while attached, and goes with the program.
    glDeleteShader(shader);
}

}  // namespace

ShaderProgram::ShaderProgram(Shader shader, bool textured) : name_(glCreateProgram()) {
    const Sources& sources = SourcesOf(shader, textured);
    AttachStage(name_, GL_VERTEX_SHADER, kVertexPrelude, sources.vertex);
    AttachStage(name_, GL_FRAGMENT_SHADER, kFragmentPrelude, sources.fragment);
    // Locations take effect at the link, so they must be bound before it. Being the same in every
    // program, they let one vertex array serve all; a name that a body does not use, such as
    // `relief` in the sprite's, does no harm.
    glBindAttribLocation(name_, kPositionAttribute, "position");
    glBindAttribLocation(name_, kUvAttribute, "uv");
    glBindAttribLocation(name_, kColorAttribute, "color");
    glBindAttribLocation(name_, kReliefAttribute, "relief");
    glLinkProgram(name_);
    Require(name_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);

    // `glUniform` writes to the program in use, hence this call first. The values stay with the
    // program, so once is enough; `picture` keeps its initial 0, the first texture unit.
    glUseProgram(name_);
    glUniform2f(glGetUniformLocation(name_, "screenSize"), kScreenSize.x, kScreenSize.y);
    glUniform1i(glGetUniformLocation(name_, "secondPicture"), 1);
    // The location is -1 where the shaders do not use the uniform, as with both in a sprite. GL
    // ignores writes to -1, so `Use` can set them without asking which shader this is.
    parameters_ = glGetUniformLocation(name_, "parameters");
    tint_ = glGetUniformLocation(name_, "tint");
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(name_);
}

// Textures, samplers, blending and clipping are left to the caller.
void ShaderProgram::Use(const DrawState& state) const {
    glUseProgram(name_);
    glUniform4f(parameters_, state.parameters.x, state.parameters.y, state.parameters.z, state.parameters.w);
    glUniform4f(tint_, state.tint.r, state.tint.g, state.tint.b, state.tint.a);
}

}  // namespace sb
