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

    // Drops what has been destroyed, and what was baked for another size of window; uploads what has been preloaded.
    void BeginFrame(float pixelScale);
    // Has a baked picture decoded on a thread of its own, and uploaded in the first frame after. A Bind before that
    // waits for it.
    void Preload(const Texture& texture, float pixelScale);
    // Binds to the active texture unit. None is white; a picture that cannot be loaded is logged and draws nothing.
    // A new backdrop takes the place of those that this frame has not drawn.
    void Bind(const Texture* texture);
    // Whether a baked picture drawn at its own size lies texel on pixel.
    bool DrawsOneToOne(float pixelScale) const;

private:
    // A picture and its mipmaps, or nothing for one that cannot be read. A grey and opaque picture without mipmaps is
    // kept in one channel, `grey`.
    struct Decoded {
        std::vector<Picture> levels;
        PixelSize size{0};
        std::vector<std::uint8_t> grey;

        bool IsEmpty() const { return levels.empty() && grey.empty(); }
    };

    struct Copy {
        Ref<const Texture> source;
        // Zero until it is first bound.
        unsigned name = 0;
        int revision = 0;
        std::int64_t lastUsed = 0;
        std::future<Decoded> preloaded;
    };

    void DropIf(const std::function<bool(const Copy&)>& isUseless);
    void DropStale(float pixelScale);
    void DropUnseenBackdrops();
    // Uploads and frees each picture that has been decoded.
    void UploadPreloaded();
    std::string FileOf(const Texture& texture) const;
    std::future<Decoded> Decode(const Texture& texture, std::launch when) const;
    // Frees each level once it has been uploaded.
    void UploadBaked(const Texture& texture, Decoded decoded) const;

    Files& files_;
    std::unordered_map<const Texture*, Copy> copies_;
    unsigned white_ = 0;
    bool usesLargePictures_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace sb
