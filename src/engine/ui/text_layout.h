#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Font;

// A text broken into lines. Lengths are in ems, so one layout serves any pixel size.
struct TextLayout {
    static constexpr float kLineHeight = 1.25f;

    struct Letter {
        char32_t code;
        float x;
    };
    struct Line {
        std::vector<Letter> letters;
        float width = 0;
    };

    // Breaks at line feeds and, where a line would pass `maxWidth`, after its last blank, or else inside the word.
    static TextLayout Break(Font& font, std::u32string_view text, float maxWidth);

    float Width() const;
    float Height() const { return static_cast<float>(lines.size()) * kLineHeight; }

    std::vector<Line> lines;
};

}  // namespace sb
