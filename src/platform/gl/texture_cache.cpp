#include "platform/gl/texture_cache.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"
#include "platform/gl/picture.h"

namespace sb {
namespace {

// Up to this pixel scale the small pictures are stretched too little to blur.
constexpr float kLargestScaleForSmallPictures = 1.1f;
constexpr std::int64_t kFramesToKeepBackdrop = 600;
// Atlas frames lie four pixels apart, so deeper levels would mix neighbours.
constexpr int kLastMipLevel = 2;

bool IsBaked(const Texture& texture) {
    return !texture.path.empty();
}

// A picture as large as the screen, drawn one to one: big to keep, and with no need of mipmaps.
bool IsBackdrop(const Texture& texture) {
    return IsBaked(texture) && texture.size == kScreenSize;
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

void UploadWithMipmaps(Picture picture) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLastMipLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    UploadRgba(0, picture.size, picture.pixels.data());
    for (int level = 1; level <= kLastMipLevel; ++level) {
        picture = picture.Halved();
        UploadRgba(level, picture.size, picture.pixels.data());
    }
}

void UploadOwnPixels(const Texture& texture) {
    const PixelSize size(texture.size);
    if (texture.pixels.empty() ||
        texture.pixels.size() < static_cast<std::size_t>(size.x) * size.y * texture.channels) {
        UploadColor({});
    } else if (texture.channels == 4) {
        UploadRgba(0, size, texture.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, texture.pixels.data());
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
}

}  // namespace

TextureCache::TextureCache(Files& files) : files_(files), white_(NewBoundTexture(false)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadColor({255, 255, 255, 255});
}

TextureCache::~TextureCache() {
    for (const auto& [texture, copy] : copies_) glDeleteTextures(1, &copy.name);
    glDeleteTextures(1, &white_);
}

void TextureCache::BeginFrame(float pixelScale) {
    ++frame_;
    const bool wantsLarge = pixelScale > kLargestScaleForSmallPictures;
    const bool sizeChanged = std::exchange(usesLargePictures_, wantsLarge) != wantsLarge;
    std::erase_if(copies_, [&](const auto& entry) {
        const Copy& copy = entry.second;
        const bool drop = !copy.source || (sizeChanged && IsBaked(*copy.source)) ||
                          (IsBackdrop(*copy.source) && frame_ - copy.lastUsed > kFramesToKeepBackdrop);
        if (drop) glDeleteTextures(1, &copy.name);
        return drop;
    });
}

void TextureCache::Bind(const Texture* texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    const auto [entry, isNew] = copies_.try_emplace(texture);
    Copy& copy = entry->second;
    if (isNew) {
        copy = {texture, NewBoundTexture(texture->repeats)};
    } else {
        glBindTexture(GL_TEXTURE_2D, copy.name);
    }
    copy.lastUsed = frame_;
    if (std::exchange(copy.revision, texture->revision) == texture->revision && !isNew) return;
    if (IsBaked(*texture)) {
        UploadBaked(*texture);
    } else {
        UploadOwnPixels(*texture);
    }
}

void TextureCache::UploadBaked(const Texture& texture) {
    const std::string path = texture.path + (usesLargePictures_ ? "@1.5.png" : "@1.png");
    std::optional<Picture> picture = Picture::FromPng(files_.Read(path).value_or(""));
    if (!picture) {
        Log::Error("Missing or unreadable picture: {}", path);
        UploadColor({});
        return;
    }
    if (!texture.opaque) picture->Premultiply();
    if (IsBackdrop(texture) || texture.repeats) {
        UploadRgba(0, picture->size, picture->pixels.data());
    } else {
        UploadWithMipmaps(std::move(*picture));
    }
}

}  // namespace sb
