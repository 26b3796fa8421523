#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <unordered_map>

#include "engine/devices/files.h"
#include "engine/render/texture.h"
#include "platform/gl/picture.h"

namespace sb {

// The GL copies of the engine's textures: made on first use, premultiplied, and dropped when they are of no more use.
class TextureCache {
public:
    explicit TextureCache(Files& files);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Drops what has been destroyed, and what was baked for another size of window.
    void BeginFrame(float pixelScale);
    // Begins to decode a baked picture on a thread of its own. The first Bind waits for that.
    void Preload(const Texture& texture, float pixelScale);
    // Binds to the active texture unit. None is white; a picture that cannot be loaded is logged and draws nothing.
    // A new backdrop takes the place of those that this frame has not drawn.
    void Bind(const Texture* texture);

private:
    // A picture and its mipmaps, or nothing for one that cannot be read.
    using Levels = std::vector<Picture>;

    struct Copy {
        Ref<const Texture> source;
        // Zero until it is first bound.
        unsigned name = 0;
        int revision = 0;
        std::int64_t lastUsed = 0;
        std::future<Levels> preloaded;
    };

    void DropIf(const std::function<bool(const Copy&)>& isUseless);
    void DropStale(float pixelScale);
    void DropUnseenBackdrops();
    std::string FileOf(const Texture& texture) const;
    std::future<Levels> Decode(const Texture& texture, std::launch when) const;
    void UploadBaked(const Texture& texture, const Levels& levels) const;

    Files& files_;
    std::unordered_map<const Texture*, Copy> copies_;
    unsigned white_ = 0;
    bool usesLargePictures_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace sb
