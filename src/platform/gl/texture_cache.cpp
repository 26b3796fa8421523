#include "platform/gl/texture_cache.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.h"

namespace sb {
namespace {

// Up to this pixel scale the small pictures are stretched too little to blur.
constexpr float kLargestScaleForSmallPictures = 1.1f;
// Atlas frames lie four pixels apart, so deeper levels would mix neighbours.
constexpr int kLastMipLevel = 2;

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

bool HasMipmaps(const Texture& texture) {
    return !IsBackdrop(texture) && !texture.repeats;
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
void UploadRgba(int level, PixelSize size, const void* pixels) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void UploadColor(Picture::Pixel color) {
    UploadRgba(0, {1, 1}, color.data());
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
        UploadRgba(0, size, texture.pixels.data());
    } else {
        UploadOneChannel(size, texture.pixels.data(), GL_RED);
    }
}

}  // namespace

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
        if (!copy.preloaded.valid() || copy.preloaded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            continue;
        }
        copy.name = NewBoundTexture(texture->repeats);
        copy.revision = texture->revision;
        UploadBaked(*texture, copy.preloaded.get());
    }
}

void TextureCache::Preload(const Texture& texture, float pixelScale) {
    DropStale(pixelScale);
    if (!IsBaked(texture) || copies_.contains(&texture)) return;
    copies_[&texture] = {.source = texture, .preloaded = Decode(texture, std::launch::async)};
}

void TextureCache::Bind(const Texture* texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    Copy& copy = copies_[texture];
    const bool isNew = copy.name == 0;
    if (isNew) {
        copy.source = texture;
        copy.name = NewBoundTexture(texture->repeats);
    } else {
        glBindTexture(GL_TEXTURE_2D, copy.name);
    }
    copy.lastUsed = frame_;
    if (std::exchange(copy.revision, texture->revision) == texture->revision && !isNew) return;
    if (!IsBaked(*texture)) return UploadOwnPixels(*texture);

    if (IsBackdrop(*texture)) DropUnseenBackdrops();
    UploadBaked(*texture,
                copy.preloaded.valid() ? copy.preloaded.get() : Decode(*texture, std::launch::deferred).get());
}

bool TextureCache::DrawsOneToOne(float pixelScale) const {
    constexpr float kNearEnough = 0.01f;
    return std::abs(pixelScale - BakedScale(usesLargePictures_)) < kNearEnough;
}

std::string TextureCache::FileOf(const Texture& texture) const {
    return texture.path + (usesLargePictures_ ? "@1.5.png" : "@1.png");
}

// The work keeps nothing of the texture, which may be gone before it ends.
std::future<TextureCache::Decoded> TextureCache::Decode(const Texture& texture, std::launch when) const {
    const int lastLevel = HasMipmaps(texture) ? kLastMipLevel : 0;
    return std::async(when, [&files = files_, file = FileOf(texture), opaque = texture.opaque, lastLevel] {
        Decoded decoded;
        std::optional<Picture> picture = Picture::FromPng(files.Read(file).value_or(""));
        if (!picture) return decoded;
        decoded.size = picture->size;
        if (lastLevel == 0) decoded.grey = GreyOf(*picture);
        if (!decoded.grey.empty()) return decoded;
        if (!opaque) picture->Premultiply();
        decoded.levels.push_back(std::move(*picture));
        while (std::ssize(decoded.levels) <= lastLevel) decoded.levels.push_back(decoded.levels.back().Halved());
        return decoded;
    });
}

void TextureCache::UploadBaked(const Texture& texture, Decoded decoded) const {
    if (decoded.IsEmpty()) {
        Log::Error("Missing or unreadable picture: {}", FileOf(texture));
        return UploadColor({});
    }
    if (!decoded.grey.empty()) return UploadOneChannel(decoded.size, decoded.grey.data(), GL_ONE);
    if (decoded.levels.size() > 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLastMipLevel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
    for (int level = 0; Picture & picture : decoded.levels) {
        UploadRgba(level++, picture.size, picture.pixels.data());
        picture = {};
    }
}

}  // namespace sb
