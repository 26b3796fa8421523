#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/devices/files.h"
#include "engine/render/texture.h"
#include "platform/gl/picture.h"

namespace sb {

// Rows of one level of a picture, below those of the level that came before.
struct Band {
    int level = 0;
    Picture pixels;
};

// The GL copies of the engine's textures: made on first use, premultiplied, and dropped when they are of no more use.
// A baked picture is decoded and uploaded a band of rows at a time, so that it is never held whole beside its texture,
// and is given mipmaps only once it is drawn shrunk enough to need them: they are then made from it again, on another
// thread, while it is drawn without.
class TextureCache {
public:
    explicit TextureCache(Files& files);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Drops what has been destroyed, and what was baked for another size of window; uploads what has been preloaded.
    void BeginFrame(float pixelScale);
    // Has a baked picture decoded on a thread of its own, and uploaded as it comes, in the frames that follow. A Bind
    // before it has all come waits for the rest.
    void Preload(const Texture& texture, float pixelScale);
    // Waits for every picture and mipmaps on their way, and uploads them; whether there were any.
    bool AwaitDeliveries();
    // Binds to the active texture unit. None is white; a picture that cannot be loaded is logged and draws nothing.
    // A new backdrop takes the place of those that this frame has not drawn.
    void Bind(const Texture* texture);
    // Whether a baked picture drawn at its own size lies texel on pixel.
    bool DrawsOneToOne(float pixelScale) const;
    // Whether the texture has been bound and is a picture that may have mipmaps.
    bool MayHaveMipmaps(const Texture* texture) const;
    // For the bound texture, where it MayHaveMipmaps, drawn with as few as `pixelsPerUnit` pixels of the window to
    // each unit of its size: has its mipmaps made, in the frames that follow, when that shrinks it enough to need
    // them. Whether the draw reads its first level only, as it does until its mipmaps have come. Once they have, a draw
    // that reads the first level only is shown that level alone: the software renderer builds its shaders anew for a
    // picture with mipmaps and one without, even where the first level alone is read, and so the draw is drawn as
    // every picture without mipmaps is.
    bool DrawnAt(const Texture* texture, float pixelsPerUnit);

private:
    struct Waiting;
    class Delivery;

    struct Copy {
        Ref<const Texture> source;
        // Zero until its first rows are uploaded.
        unsigned name = 0;
        int revision = 0;
        std::int64_t lastUsed = 0;
        // Of each level.
        std::array<int, 3> rowsUploaded{};
        enum class Mipmaps { Never, Lacking, Coming, Made } mipmaps = Mipmaps::Never;
        // Whether the levels below the first are hidden from the draws, once they have come.
        bool firstLevelOnly = false;
        // A preloaded picture on its way, until its last row is uploaded.
        std::unique_ptr<Delivery> delivery;
        // Its mipmaps on their way.
        std::unique_ptr<Delivery> mipmapDelivery;
    };

    void DropIf(const std::function<bool(const Copy&)>& isUseless);
    void DropStale(float pixelScale);
    void DropUnseenBackdrops();
    // Uploads what each preloaded picture has brought so far.
    void UploadPreloaded();
    // Uploads what has come of a preloaded picture or of its mipmaps, or, for the picture, all of it.
    void Receive(Copy& copy, std::unique_ptr<Delivery>& delivery, bool waitsForAll);
    // Binds the copy's texture; makes it, and says so, when there is none yet.
    bool BindCopy(Copy& copy, const Texture& texture);
    // Uploads a band of rows below those of its level uploaded before; binds the copy, and makes it when it is the
    // first. The first band of the picture starts it anew.
    void UploadBand(Copy& copy, const Texture& texture, PixelSize whole, Band band);
    // For a picture that cannot be read: logged, it draws nothing.
    void UploadNothing(Copy& copy, const Texture& texture);
    std::string FileOf(const Texture& texture) const;

    Files& files_;
    // Before the copies, which wait for what is on its way as they are destroyed.
    std::unique_ptr<Waiting> waiting_;
    std::unordered_map<const Texture*, Copy> copies_;
    unsigned white_ = 0;
    bool usesLargePictures_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace sb
