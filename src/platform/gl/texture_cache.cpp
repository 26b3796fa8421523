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
// Drawn at more than 0.71 of its size, a picture with mipmaps is read from its first level only; a little more is asked
// of the measure along the edges of what is drawn.
constexpr float kLeastScaleOfTheFirstLevel = 0.75f;
// Rows of a picture are decoded, and uploaded, about this many bytes at a time: enough for the C library to give the
// memory of each band back to the system once it is uploaded, where smaller ones would stay with the thread that made
// them.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
// The most of the pictures on their way that is decoded, or being decoded, and waits for the main thread to upload it.
// When that is busy, as it is while it builds the shaders of a new screen, the decoding waits for it rather than
// holding more; the bands of a picture that the main thread waits for come all the same.
constexpr std::size_t kMostBytesWaiting = std::size_t{2} << 20;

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

bool CanHaveMipmaps(const Texture& texture) {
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
void UploadRgba(PixelSize size, const void* pixels, int level = 0) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void UploadColor(Picture::Pixel color) {
    UploadRgba({1, 1}, color.data());
}

// A picture that may have mipmaps is always sampled as one that has them, from as many levels as have come: the
// software renderer builds its shaders anew for each way of sampling, at a cost of a tenth of a second each.
void DrawFromLevels(bool mayHaveMipmaps, int last) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mayHaveMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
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

// What to decode of a picture, and how.
struct Reading {
    bool opaque = false;
    // In one band, for a picture that must be seen whole before it is uploaded.
    bool whole = false;
    int firstLevel = 0;
    int lastLevel = 0;
};

using TakeBand = std::function<bool(PixelSize whole, Band band)>;
// Asked for the bytes of the next band of rows before it is decoded; false to stop.
using MakeRoom = std::function<bool(std::size_t bytes)>;

// The next mipmap level of one of the bands of a picture. The rows of all bands but the last are a multiple of four,
// and a level's size rounds down, so the odd row of the last band is left out, unless it is the only one.
Picture HalvedBand(const Picture& band, bool isTheOnlyBand) {
    if (isTheOnlyBand || band.size.y % 2 == 0) return band.Halved();
    if (band.size.y == 1) return {};
    Picture even({band.size.x, band.size.y - 1});
    std::copy_n(band.pixels.begin(), even.pixels.size(), even.pixels.begin());
    return even.Halved();
}

// Decodes a picture and hands on its levels a band of rows at a time, premultiplied unless it is opaque; false when it
// cannot be read whole, or when what takes it stops. No band of a level below the first is larger than the band it is
// made from, whose bytes `makeRoom` is asked for first.
bool DecodeInBands(std::unique_ptr<std::istream> file, const Reading& reading, const TakeBand& take,
                   const MakeRoom& makeRoom = {}) {
    PngReader reader(std::move(file));
    const PixelSize size = reader.Size();
    if (size.x <= 0) return false;
    constexpr int kRowsInStep = 1 << kLastMipLevel;
    const int rows = reading.whole || reader.Interlaced()
                         ? size.y
                         : std::max(kRowsInStep, static_cast<int>(kBandBytes / (sizeof(Picture::Pixel) * size.x)) /
                                                     kRowsInStep * kRowsInStep);
    while (reader.RowsLeft() > 0) {
        const int bandRows = std::min(rows, reader.RowsLeft());
        if (makeRoom && !makeRoom(sizeof(Picture::Pixel) * static_cast<std::size_t>(size.x) * bandRows)) return false;
        Picture band({size.x, bandRows});
        if (!reader.Read(band)) return false;
        if (!reading.opaque) band.Premultiply();
        const bool isTheOnlyBand = band.size.y == size.y;
        for (int level = 0; level <= reading.lastLevel && !band.pixels.empty(); ++level) {
            Picture next = level < reading.lastLevel ? HalvedBand(band, isTheOnlyBand) : Picture();
            if (level >= reading.firstLevel && !take(size, {.level = level, .pixels = std::move(band)})) return false;
            band = std::move(next);
        }
    }
    return true;
}

std::size_t BytesOf(const Band& band) {
    return band.pixels.pixels.size() * sizeof(Picture::Pixel);
}

}  // namespace

// What waits of all the pictures on their way, under one lock.
struct TextureCache::Waiting {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t bytes = 0;
};

// A picture decoded on a thread of its own, in bands that wait for the main thread to take them.
class TextureCache::Delivery {
public:
    struct Parcel {
        PixelSize whole{0};
        std::vector<Band> bands;
        // When the last band is among these, or none will come.
        bool done = false;
        bool read = false;
    };

    // The work keeps nothing of the texture, which may be gone before it ends.
    Delivery(Waiting& waiting, Files& files, std::string file, const Reading& reading)
        : waiting_(waiting), work_(std::async(std::launch::async, [this, &files, file = std::move(file), reading] {
              const bool read = DecodeInBands(
                  files.Open(file), reading, [this](PixelSize size, Band band) { return Hold(size, std::move(band)); },
                  [this](std::size_t bytes) { return Reserve(bytes); });
              const std::lock_guard lock(waiting_.mutex);
              Settle();
              done_ = true;
              read_ = read;
              waiting_.changed.notify_all();
          })) {}

    // Stops the work at its next band, and waits for it.
    ~Delivery() {
        const std::lock_guard lock(waiting_.mutex);
        abandoned_ = true;
        Settle();
        waiting_.bytes -= std::exchange(bytes_, 0);
        waiting_.changed.notify_all();
    }

    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // What has come since the last time; when it `waits`, at least a band, or the end. One that is waited for comes
    // without waiting for the others to be taken.
    Parcel Collect(bool waits) {
        std::unique_lock lock(waiting_.mutex);
        if (waits) {
            urgent_ = true;
            waiting_.changed.notify_all();
            waiting_.changed.wait(lock, [&] { return done_ || !bands_.empty(); });
        }
        Parcel parcel{.whole = whole_, .bands = std::exchange(bands_, {}), .done = done_, .read = read_};
        waiting_.bytes -= std::exchange(bytes_, 0);
        waiting_.changed.notify_all();
        return parcel;
    }

private:
    // The band that is about to be decoded counts as waiting from the start, and is decoded only when there is room
    // for it, or when nothing else waits: decoding threads that all held a band of their own beside what waits would
    // add to the peak of the memory.
    bool Reserve(std::size_t bytes) {
        std::unique_lock lock(waiting_.mutex);
        Settle();
        waiting_.changed.wait(lock, [&] {
            return abandoned_ || urgent_ || waiting_.bytes == 0 || waiting_.bytes + bytes <= kMostBytesWaiting;
        });
        if (abandoned_) return false;
        reserved_ = bytes;
        waiting_.bytes += bytes;
        return true;
    }

    // What was reserved for the last band is counted now by what it brought; under the lock.
    void Settle() {
        waiting_.bytes -= std::exchange(reserved_, 0);
        waiting_.changed.notify_all();
    }

    bool Hold(PixelSize whole, Band band) {
        const std::lock_guard lock(waiting_.mutex);
        if (abandoned_) return false;
        whole_ = whole;
        bytes_ += BytesOf(band);
        waiting_.bytes += BytesOf(band);
        bands_.push_back(std::move(band));
        waiting_.changed.notify_all();
        return true;
    }

    Waiting& waiting_;
    PixelSize whole_{0};
    std::vector<Band> bands_;
    std::size_t bytes_ = 0;
    std::size_t reserved_ = 0;
    bool done_ = false;
    bool read_ = false;
    bool urgent_ = false;
    bool abandoned_ = false;
    // Last, so that it is waited for before the rest is destroyed.
    std::future<void> work_;
};

TextureCache::TextureCache(Files& files)
    : files_(files), waiting_(std::make_unique<Waiting>()), white_(NewBoundTexture(false)) {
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
        if (copy.delivery) Receive(copy, copy.delivery, false);
        if (copy.mipmapDelivery) Receive(copy, copy.mipmapDelivery, false);
    }
}

bool TextureCache::AwaitDeliveries() {
    bool any = false;
    for (auto& [texture, copy] : copies_) {
        for (std::unique_ptr<Delivery>* delivery : {&copy.delivery, &copy.mipmapDelivery}) {
            if (!*delivery) continue;
            any = true;
            Receive(copy, *delivery, true);
        }
    }
    return any;
}

void TextureCache::Preload(const Texture& texture, float pixelScale) {
    DropStale(pixelScale);
    if (!IsBaked(texture) || copies_.contains(&texture)) return;
    Copy& copy = copies_[&texture];
    copy.source = texture;
    copy.revision = texture.revision;
    copy.delivery =
        std::make_unique<Delivery>(*waiting_, files_, FileOf(texture), Reading{texture.opaque, ComesWhole(texture)});
}

void TextureCache::Receive(Copy& copy, std::unique_ptr<Delivery>& delivery, bool waitsForAll) {
    const Texture& texture = *copy.source;
    for (;;) {
        Delivery::Parcel parcel = delivery->Collect(waitsForAll);
        for (Band& band : parcel.bands) UploadBand(copy, texture, parcel.whole, std::move(band));
        if (parcel.done) {
            const bool isPicture = &delivery == &copy.delivery;
            delivery.reset();
            if (!parcel.read && isPicture) UploadNothing(copy, texture);
            // Mipmaps that cannot be made leave the picture as it is.
            if (parcel.read && !isPicture) {
                BindCopy(copy, texture);
                DrawFromLevels(true, kLastMipLevel);
                copy.mipmaps = Copy::Mipmaps::Made;
                copy.firstLevelOnly = false;
            }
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
    if (copy.delivery) Receive(copy, copy.delivery, true);
    const bool isNew = BindCopy(copy, *texture);
    if (std::exchange(copy.revision, texture->revision) == texture->revision && !isNew) return;
    if (!IsBaked(*texture)) return UploadOwnPixels(*texture);

    if (IsBackdrop(*texture)) DropUnseenBackdrops();
    copy.rowsUploaded = {};
    const TakeBand upload = [&](PixelSize whole, Band band) {
        UploadBand(copy, *texture, whole, std::move(band));
        return true;
    };
    if (!DecodeInBands(files_.Open(FileOf(*texture)), {texture->opaque, ComesWhole(*texture)}, upload)) {
        UploadNothing(copy, *texture);
    }
}

bool TextureCache::BindCopy(Copy& copy, const Texture& texture) {
    if (copy.name != 0) {
        glBindTexture(GL_TEXTURE_2D, copy.name);
        return false;
    }
    copy.name = NewBoundTexture(texture.repeats);
    return true;
}

void TextureCache::UploadBand(Copy& copy, const Texture& texture, PixelSize whole, Band band) {
    BindCopy(copy, texture);
    const PixelSize size = glm::max(whole / (1 << band.level), 1);
    const Picture& pixels = band.pixels;
    int& rows = copy.rowsUploaded.at(band.level);
    if (band.level == 0 && rows == 0) {
        // One level, which is all that the software renderer then makes room for, until the picture is drawn shrunk.
        copy.rowsUploaded = {};
        copy.mipmapDelivery.reset();
        const bool mayHaveMipmaps = CanHaveMipmaps(texture);
        copy.mipmaps = mayHaveMipmaps ? Copy::Mipmaps::Lacking : Copy::Mipmaps::Never;
        DrawFromLevels(mayHaveMipmaps, 0);
        if (pixels.size.y == whole.y) {
            rows = whole.y;
            const std::vector<std::uint8_t> grey = mayHaveMipmaps ? std::vector<std::uint8_t>() : GreyOf(pixels);
            return grey.empty() ? UploadRgba(whole, pixels.pixels.data())
                                : UploadOneChannel(whole, grey.data(), GL_ONE);
        }
    }
    if (rows == 0) UploadRgba(size, nullptr, band.level);
    glTexSubImage2D(GL_TEXTURE_2D, band.level, 0, rows, pixels.size.x, pixels.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.pixels.data());
    rows += pixels.size.y;
}

void TextureCache::UploadNothing(Copy& copy, const Texture& texture) {
    Log::Error("Missing or unreadable picture: {}", FileOf(texture));
    BindCopy(copy, texture);
    DrawFromLevels(false, 0);
    UploadColor({});
    copy.rowsUploaded = {};
    copy.mipmaps = Copy::Mipmaps::Never;
    copy.mipmapDelivery.reset();
}

bool TextureCache::MayHaveMipmaps(const Texture* texture) const {
    const auto found = copies_.find(texture);
    return found != copies_.end() && found->second.mipmaps != Copy::Mipmaps::Never;
}

bool TextureCache::DrawnAt(const Texture* texture, float pixelsPerUnit) {
    const auto found = copies_.find(texture);
    if (found == copies_.end()) return true;
    Copy& copy = found->second;
    const float scale = pixelsPerUnit / BakedScale(usesLargePictures_);
    if (copy.mipmaps == Copy::Mipmaps::Lacking && scale < kLeastScaleWithoutMipmaps) {
        copy.mipmaps = Copy::Mipmaps::Coming;
        copy.mipmapDelivery =
            std::make_unique<Delivery>(*waiting_, files_, FileOf(*texture),
                                       Reading{.opaque = texture->opaque, .firstLevel = 1, .lastLevel = kLastMipLevel});
    }
    if (copy.mipmaps != Copy::Mipmaps::Made) return true;
    const bool firstOnly = scale >= kLeastScaleOfTheFirstLevel;
    if (std::exchange(copy.firstLevelOnly, firstOnly) != firstOnly) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, firstOnly ? 0 : kLastMipLevel);
    }
    return firstOnly;
}

bool TextureCache::DrawsOneToOne(float pixelScale) const {
    constexpr float kNearEnough = 0.01f;
    return std::abs(pixelScale - BakedScale(usesLargePictures_)) < kNearEnough;
}

std::string TextureCache::FileOf(const Texture& texture) const {
    return texture.path + (usesLargePictures_ ? "@1.5.png" : "@1.png");
}

}  // namespace sb
