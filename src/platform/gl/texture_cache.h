#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/devices/files.h"
#include "engine/render/texture.h"

namespace sb {

// The GL copies of the engine's textures: made on first use, premultiplied, and dropped when they are of no more use.
class TextureCache {
public:
    explicit TextureCache(Files& files);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Drops what has been destroyed, what was baked for another size of window, and backdrops long unseen.
    void BeginFrame(float pixelScale);
    // Binds to the active texture unit. None is white; a picture that cannot be loaded is logged and draws nothing.
    void Bind(const Texture* texture);

private:
    struct Copy {
        Ref<const Texture> source;
        unsigned name = 0;
        int revision = 0;
        std::int64_t lastUsed = 0;
    };

    void UploadBaked(const Texture& texture);

    Files& files_;
    std::unordered_map<const Texture*, Copy> copies_;
    unsigned white_ = 0;
    bool usesLargePictures_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace sb
