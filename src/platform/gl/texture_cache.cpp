#include "platform/gl/texture_cache.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace sb {
namespace {

// Up to this pixel scale the small pictures are stretched too little to blur.
constexpr float kLargestScaleForSmallPictures = 1.1f;
// Atlas frames lie four pixels apart, so deeper levels would mix neighbours.
constexpr int kLastMipLevel = 2;
// Filtered, a picture drawn at half its baked size or more has every texel read, and looks as it would from its
// mipmaps; smaller, it would have texels skipped, and shimmer as it moves. A little is left for rounding.
constexpr float kLeastScaleWithoutMipmaps = 0.49f;
// Rows of a picture are decoded, and uploaded, about this many bytes at a time: enough for the C library to give the
// memory of each band back to the system once it is uploaded, where smaller ones would stay with the thread that made
// them.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
// The most of a picture that waits, decoded, for the main thread to upload it. When that is busy, as it is at the start
// while it builds the shaders, the decoding waits for it rather than holding more.
constexpr std::size_t kMostBytesWaiting = std::size_t{4} << 20;

float BakedScale(bool large) {
    return large ? 1.5f : 1;
}

bool IsBaked(const Texture& texture) {
    return !texture.path.empty();
}

// A picture as large as the screen, drawn one to one: big to keep, and with no need of mipmaps.
bool IsBackdrop(const Texture& texture) {
    return IsBaked(texture) && texture.size == kScreenSize;
}

bool MayHaveMipmaps(const Texture& texture) {
    return !IsBackdrop(texture) && !texture.repeats;
}

// A repeating picture, such as the water's light, is small and may be grey: it comes whole, to be looked at first.
bool ComesWhole(const Texture& texture) {
    return texture.repeats && !IsBackdrop(texture);
}

// Left to itself, the C library keeps the megabytes that a picture has passed through, for each thread that decoded
// one. Small blocks it may keep: the software renderer takes and frees a few megabytes of those in every frame.
void HaveLargeBlocksReturned() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 19);
    mallopt(M_TRIM_THRESHOLD, 1 << 23);
#endif
}

GLuint NewBoundTexture(bool repeats) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return name;
}

// Not BGRA: that takes a faster path through Mesa 22's software renderer, which gets the colours wrong.
void UploadRgba(PixelSize size, const void* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void UploadColor(Picture::Pixel color) {
    UploadRgba({1, 1}, color.data());
}

// `alpha` is GL_RED for coverage, or GL_ONE for a grey picture.
void UploadOneChannel(PixelSize size, const void* pixels, GLint alpha) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha);
}

// The red of each pixel, when all are grey and opaque; else nothing. Most pictures show that on their first pixel.
std::vector<std::uint8_t> GreyOf(const Picture& picture) {
    const auto isGrey = [](const Picture::Pixel& pixel) {
        return pixel[3] == 255 && pixel[0] == pixel[1] && pixel[1] == pixel[2];
    };
    std::vector<std::uint8_t> grey;
    if (!std::ranges::all_of(picture.pixels, isGrey)) return grey;
    grey.reserve(picture.pixels.size());
    for (const Picture::Pixel& pixel : picture.pixels) grey.push_back(pixel[0]);
    return grey;
}

void UploadOwnPixels(const Texture& texture) {
    const PixelSize size(texture.size);
    if (texture.pixels.empty() ||
        texture.pixels.size() < static_cast<std::size_t>(size.x) * size.y * texture.channels) {
        UploadColor({});
    } else if (texture.channels == 4) {
        UploadRgba(size, texture.pixels.data());
    } else {
        UploadOneChannel(size, texture.pixels.data(), GL_RED);
    }
}

using TakeBand = std::function<bool(PixelSize whole, Picture band)>;

// Decodes a picture and hands it on a band of rows at a time, premultiplied unless it is opaque; false when it cannot
// be read whole, or when what takes it stops.
bool DecodeInBands(std::unique_ptr<std::istream> file, bool opaque, bool whole, const TakeBand& take) {
    PngReader reader(std::move(file));
    const PixelSize size = reader.Size();
    if (size.x <= 0) return false;
    const int rows = whole || reader.Interlaced()
                         ? size.y
                         : std::max(1, static_cast<int>(kBandBytes / (sizeof(Picture::Pixel) * size.x)));
    while (reader.RowsLeft() > 0) {
        Picture band({size.x, std::min(rows, reader.RowsLeft())});
        if (!reader.Read(band)) return false;
        if (!opaque) band.Premultiply();
        if (!take(size, std::move(band))) return false;
    }
    return true;
}

std::size_t BytesOf(const Picture& picture) {
    return picture.pixels.size() * sizeof(Picture::Pixel);
}

}  // namespace

// A picture decoded on a thread of its own, in bands that wait for the main thread to take them.
class TextureCache::Delivery {
public:
    struct Parcel {
        PixelSize whole{0};
        std::vector<Picture> bands;
        // When the last band is among these, or none will come.
        bool done = false;
        bool read = false;
    };

    // The work keeps nothing of the texture, which may be gone before it ends.
    Delivery(Files& files, std::string file, bool opaque, bool whole)
        : work_(std::async(std::launch::async, [this, &files, file = std::move(file), opaque, whole] {
              const bool read = DecodeInBands(files.Open(file), opaque, whole, [this](PixelSize size, Picture band) {
                  return Hold(size, std::move(band));
              });
              const std::lock_guard lock(mutex_);
              done_ = true;
              read_ = read;
              changed_.notify_all();
          })) {}

    // Stops the work at its next band, and waits for it.
    ~Delivery() {
        {
            const std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        changed_.notify_all();
    }

    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // What has come since the last time; when it `waits`, at least a band, or the end.
    Parcel Collect(bool waits) {
        std::unique_lock lock(mutex_);
        if (waits) changed_.wait(lock, [&] { return done_ || !bands_.empty(); });
        Parcel parcel{.whole = whole_, .bands = std::exchange(bands_, {}), .done = done_, .read = read_};
        waitingBytes_ = 0;
        changed_.notify_all();
        return parcel;
    }

private:
    bool Hold(PixelSize whole, Picture band) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return abandoned_ || waitingBytes_ < kMostBytesWaiting; });
        if (abandoned_) return false;
        whole_ = whole;
        waitingBytes_ += BytesOf(band);
        bands_.push_back(std::move(band));
        changed_.notify_all();
        return true;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    PixelSize whole_{0};
    std::vector<Picture> bands_;
    std::size_t waitingBytes_ = 0;
    bool done_ = false;
    bool read_ = false;
    bool abandoned_ = false;
    // Last, so that it is waited for before the rest is destroyed.
    std::future<void> work_;
};

TextureCache::TextureCache(Files& files) : files_(files), white_(NewBoundTexture(false)) {
    HaveLargeBlocksReturned();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadColor({255, 255, 255, 255});
}

TextureCache::~TextureCache() {
    for (const auto& [texture, copy] : copies_) glDeleteTextures(1, &copy.name);
    glDeleteTextures(1, &white_);
}

void TextureCache::BeginFrame(float pixelScale) {
    ++frame_;
    DropStale(pixelScale);
    UploadPreloaded();
}

void TextureCache::DropIf(const std::function<bool(const Copy&)>& isUseless) {
    std::erase_if(copies_, [&](const auto& entry) {
        const bool drop = isUseless(entry.second);
        if (drop) glDeleteTextures(1, &entry.second.name);
        return drop;
    });
}

void TextureCache::DropStale(float pixelScale) {
    const bool wantsLarge = pixelScale > kLargestScaleForSmallPictures;
    const bool sizeChanged = std::exchange(usesLargePictures_, wantsLarge) != wantsLarge;
    DropIf([&](const Copy& copy) { return !copy.source || (sizeChanged && IsBaked(*copy.source)); });
}

void TextureCache::DropUnseenBackdrops() {
    DropIf([&](const Copy& copy) { return copy.name != 0 && IsBackdrop(*copy.source) && copy.lastUsed != frame_; });
}

// A decoded picture that waited beside the textures until it was first drawn would add to the peak of the memory.
void TextureCache::UploadPreloaded() {
    for (auto& [texture, copy] : copies_) {
        if (copy.delivery) Receive(copy, false);
    }
}

void TextureCache::Preload(const Texture& texture, float pixelScale) {
    DropStale(pixelScale);
    if (!IsBaked(texture) || copies_.contains(&texture)) return;
    Copy& copy = copies_[&texture];
    copy.source = texture;
    copy.revision = texture.revision;
    copy.delivery = std::make_unique<Delivery>(files_, FileOf(texture), texture.opaque, ComesWhole(texture));
}

void TextureCache::Receive(Copy& copy, bool waitsForAll) {
    const Texture& texture = *copy.source;
    for (;;) {
        Delivery::Parcel parcel = copy.delivery->Collect(waitsForAll);
        for (Picture& band : parcel.bands) UploadBand(copy, texture, parcel.whole, std::move(band));
        if (parcel.done) {
            copy.delivery.reset();
            if (!parcel.read) UploadNothing(copy, texture);
            return;
        }
        if (!waitsForAll) return;
    }
}

void TextureCache::Bind(const Texture* texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    Copy& copy = copies_[texture];
    if (!copy.source) copy.source = texture;
    copy.lastUsed = frame_;
    if (copy.delivery) Receive(copy, true);
    const bool isNew = copy.name == 0;
    if (isNew) {
        copy.name = NewBoundTexture(texture->repeats);
    } else {
        glBindTexture(GL_TEXTURE_2D, copy.name);
    }
    if (std::exchange(copy.revision, texture->revision) == texture->revision && !isNew) return;
    if (!IsBaked(*texture)) return UploadOwnPixels(*texture);

    if (IsBackdrop(*texture)) DropUnseenBackdrops();
    copy.rowsUploaded = 0;
    const TakeBand upload = [&](PixelSize whole, Picture band) {
        UploadBand(copy, *texture, whole, std::move(band));
        return true;
    };
    if (!DecodeInBands(files_.Open(FileOf(*texture)), texture->opaque, ComesWhole(*texture), upload)) {
        UploadNothing(copy, *texture);
    }
}

void TextureCache::UploadBand(Copy& copy, const Texture& texture, PixelSize whole, Picture band) {
    if (copy.name == 0) {
        copy.name = NewBoundTexture(texture.repeats);
    } else {
        glBindTexture(GL_TEXTURE_2D, copy.name);
    }
    if (copy.rowsUploaded == 0) {
        // One level, which is all that the software renderer then makes room for, until the picture is drawn shrunk.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        copy.lacksMipmaps = MayHaveMipmaps(texture);
        if (band.size.y == whole.y) {
            copy.rowsUploaded = whole.y;
            const std::vector<std::uint8_t> grey = copy.lacksMipmaps ? std::vector<std::uint8_t>() : GreyOf(band);
            return grey.empty() ? UploadRgba(whole, band.pixels.data()) : UploadOneChannel(whole, grey.data(), GL_ONE);
        }
        UploadRgba(whole, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, copy.rowsUploaded, band.size.x, band.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    band.pixels.data());
    copy.rowsUploaded += band.size.y;
}

void TextureCache::UploadNothing(Copy& copy, const Texture& texture) {
    Log::Error("Missing or unreadable picture: {}", FileOf(texture));
    if (copy.name == 0) {
        copy.name = NewBoundTexture(texture.repeats);
    } else {
        glBindTexture(GL_TEXTURE_2D, copy.name);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    UploadColor({});
    copy.rowsUploaded = 0;
    copy.lacksMipmaps = false;
}

bool TextureCache::LacksMipmaps(const Texture* texture) const {
    const auto found = copies_.find(texture);
    return found != copies_.end() && found->second.lacksMipmaps;
}

void TextureCache::DrawnAt(const Texture* texture, float pixelsPerUnit) {
    const auto found = copies_.find(texture);
    if (found == copies_.end() || !found->second.lacksMipmaps ||
        pixelsPerUnit >= kLeastScaleWithoutMipmaps * BakedScale(usesLargePictures_)) {
        return;
    }
    found->second.lacksMipmaps = false;
    glBindTexture(GL_TEXTURE_2D, found->second.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLastMipLevel);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

bool TextureCache::DrawsOneToOne(float pixelScale) const {
    constexpr float kNearEnough = 0.01f;
    return std::abs(pixelScale - BakedScale(usesLargePictures_)) < kNearEnough;
}

std::string TextureCache::FileOf(const Texture& texture) const {
    return texture.path + (usesLargePictures_ ? "@1.5.png" : "@1.png");
}

}  // namespace sb
