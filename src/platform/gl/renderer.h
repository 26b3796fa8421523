#pragma once

#include <map>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/gl/picture.h"
#include "platform/gl/shaders.h"
#include "platform/gl/texture_cache.h"

namespace sb {

// Submits draw lists to the current OpenGL ES 3 context, which must outlive it.
class GlRenderer {
public:
    explicit GlRenderer(Files& files);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Preload(const Texture& texture, const Letterbox& box) { textures_.Preload(texture, box.Scale()); }
    // Waits for the pictures and mipmaps that are on their way; whether there were any.
    bool AwaitPictures() { return textures_.AwaitDeliveries(); }
    void Render(const DrawList& frame, const Letterbox& box);
    // Waits until all that was submitted has been drawn.
    static void Finish();
    // What has been rendered, opaque.
    static Picture ReadPixels(PixelSize size);

private:
    void UploadGeometry(const DrawList& frame);
    void Apply(const DrawState& state, const Letterbox& box);

    TextureCache textures_;
    // Each is built when first needed, which keeps the first frame early. By shader, and whether it has a texture.
    std::map<std::pair<Shader, bool>, ShaderProgram> programs_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned lightSampler_ = 0;
    unsigned bedSampler_ = 0;
    // For a picture that may have mipmaps, where it is drawn too large to read any but the first level.
    unsigned firstLevelSampler_ = 0;
    std::vector<std::uint32_t> indices_;
};

}  // namespace sb
