#include "platform/gl/renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <limits>

namespace sb {
namespace {

// GL takes offsets into a buffer as pointers.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void DescribeAttribute(Attribute attribute, int count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
}

void SetEnabled(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

void ClipTo(const Rect& clip, const Letterbox& box) {
    const Rect seen = clip.Intersection(kScreenRect);
    const glm::ivec2 corner = box.ToPixel(seen.min);
    const PixelSize size = glm::max(box.ToPixel(seen.max) - corner, 0);
    SetEnabled(GL_SCISSOR_TEST, size != box.window);
    glScissor(corner.x, corner.y, size.x, size.y);
}

void ClearTo(Color color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ClearWindow(Color background, const Letterbox& box) {
    glDisable(GL_SCISSOR_TEST);
    if (box.HasBars() && background != kBlack) {
        ClearTo(kBlack);
        ClipTo(kScreenRect, box);
    }
    ClearTo(background);
}

// GL_NEAREST reads each texel as it is; GL_LINEAR filters the first level only. Repeating is a sampler's default.
GLuint NewSampler(GLint filter, GLint wrap = GL_REPEAT) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

// The fewest pixels of the window to a unit of the texture along any edge of the batch's triangles. An edge shorter
// than a pixel shows nothing that mipmaps would smooth, and one of a single texel, as a plain colour is, none to
// shrink.
float LeastPixelsPerUnit(const DrawList::Batch& batch, std::span<const Vertex> vertices, Vec2 textureSize,
                         float pixelScale) {
    float least = std::numeric_limits<float>::infinity();
    const auto measure = [&](const Vertex& from, const Vertex& to) {
        const float units = glm::length((to.uv - from.uv) * textureSize);
        const float pixels = glm::distance(to.position, from.position) * pixelScale;
        if (units > 0 && pixels >= 1) least = std::min(least, pixels / units);
    };
    for (std::size_t corner = 0; corner + 2 < batch.indices.size(); corner += 3) {
        const Vertex& a = vertices[batch.indices[corner]];
        const Vertex& b = vertices[batch.indices[corner + 1]];
        const Vertex& c = vertices[batch.indices[corner + 2]];
        measure(a, b);
        measure(b, c);
        measure(c, a);
    }
    return least;
}

}  // namespace

GlRenderer::GlRenderer(Files& files) : textures_(files) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    DescribeAttribute(kPositionAttribute, 2, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(kUvAttribute, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(kColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(kReliefAttribute, 1, GL_FLOAT, offsetof(Vertex, relief));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);

    // The water's light is faint and soft, so filtering it would not show, and would cost a third of the water's time.
    lightSampler_ = NewSampler(GL_NEAREST);
    glBindSampler(1, lightSampler_);
    bedSampler_ = NewSampler(GL_NEAREST);
    firstLevelSampler_ = NewSampler(GL_LINEAR, GL_CLAMP_TO_EDGE);
}

GlRenderer::~GlRenderer() {
    glDeleteSamplers(1, &firstLevelSampler_);
    glDeleteSamplers(1, &bedSampler_);
    glDeleteSamplers(1, &lightSampler_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlRenderer::Render(const DrawList& frame, const Letterbox& box) {
    textures_.BeginFrame(box.Scale());
    glViewport(box.origin.x, box.origin.y, box.size.x, box.size.y);
    ClearWindow(frame.Background(), box);
    UploadGeometry(frame);

    std::size_t first = 0;
    for (const DrawList::Batch& batch : frame.Batches()) {
        Apply(batch.state, box);
        // Sampling with mipmaps costs the software renderer more for each pixel, even where it reads the first level
        // only.
        const Texture* texture = batch.state.texture;
        if (batch.state.shader != Shader::Water && textures_.MayHaveMipmaps(texture) &&
            textures_.DrawnAt(texture, LeastPixelsPerUnit(batch, frame.Vertices(), texture->size, box.Scale()))) {
            glBindSampler(0, firstLevelSampler_);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                       BufferOffset(first * sizeof(std::uint32_t)));
        first += batch.indices.size();
    }
}

void GlRenderer::UploadGeometry(const DrawList& frame) {
    indices_.clear();
    for (const DrawList::Batch& batch : frame.Batches()) {
        indices_.insert(indices_.end(), batch.indices.begin(), batch.indices.end());
    }
    const auto upload = [](GLenum target, auto data) {
        glBufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
    };
    upload(GL_ARRAY_BUFFER, frame.Vertices());
    upload(GL_ELEMENT_ARRAY_BUFFER, std::span(indices_));
}

void GlRenderer::Apply(const DrawState& state, const Letterbox& box) {
    const bool textured = state.shader != Shader::Sprite || state.texture != nullptr;
    programs_.try_emplace({state.shader, textured}, state.shader, textured).first->second.Use(state);
    SetEnabled(GL_BLEND, state.blends);
    ClipTo(state.clip, box);
    if (state.shader == Shader::Water) {
        glActiveTexture(GL_TEXTURE1);
        textures_.Bind(state.secondTexture);
        glActiveTexture(GL_TEXTURE0);
    }
    if (textured) textures_.Bind(state.texture);
    // Under still water, the sea bed lies texel on pixel when its picture was baked for this size of window, and
    // filtering it would then show nothing but cost a tenth of a frame.
    const bool unfiltered = state.shader == Shader::Water && state.still && textures_.DrawsOneToOne(box.Scale());
    glBindSampler(0, unfiltered ? bedSampler_ : 0);
}

void GlRenderer::Finish() {
    glFinish();
}

Picture GlRenderer::ReadPixels(PixelSize size) {
    Picture picture(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    picture.FlipVertically();
    for (Picture::Pixel& pixel : picture.pixels) pixel[3] = 255;
    return picture;
}

}  // namespace sb
