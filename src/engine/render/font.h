#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"

namespace sb {

// A typeface that labels refer to. It may stand in for another: give it a replacement, and every label that uses it
// draws with that instead. Its files are opened when a letter is first sought in them.
class Font {
public:
    // Lengths are in ems.
    struct Letter {
        std::size_t file = 0;
        unsigned glyph = 0;
        float advance = 0;
    };
    // Coverage, in rows from the top. The offset is that of its bottom left from the pen, in pixels.
    struct Bitmap {
        glm::ivec2 size{0};
        glm::ivec2 offset{0};
        std::vector<std::uint8_t> pixels;
    };

    Font(std::string name, std::vector<std::string> files);
    ~Font();

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Files() const { return files_; }
    // Whether any of its files is a font that letters can be drawn from. Opens them in turn up to the first that is.
    bool CanDraw();
    void SetReplacement(Font* replacement) { replacement_ = replacement == this ? nullptr : replacement; }
    // The font that labels really draw with.
    Font& Resolved() { return replacement_ ? *replacement_ : *this; }

    const Letter& Find(char32_t code);
    float Kerning(const Letter& left, const Letter& right);
    // With an outline, the letter grown by that many pixels on every side.
    Bitmap Rasterize(char32_t code, int pixelSize, float outline);

private:
    class Face;

    // Null when the file cannot be read.
    Face* Open(std::size_t file);

    std::string name_;
    std::vector<std::string> files_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, Letter> letters_;
    Font* replacement_ = nullptr;
};

}  // namespace sb
