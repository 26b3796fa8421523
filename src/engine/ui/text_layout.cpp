/*
 * Breaks text into lines of placed letters, measured in ems. Break splits at line feeds, and
 * TakeLine then eats each paragraph from the front until nothing is left.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/render/font.h"

namespace sb {
namespace {

// Sets as much of the text as fits on one line, and takes that and its break off the text.
TextLayout::Line TakeLine(Font& font, std::u32string_view& text, float maxWidth) {
    TextLayout::Line line;
    const Font::Letter* previous = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Font::Letter& letter = font.Find(text[i]);
        const float x = line.width + (previous ? font.Kerning(*previous, letter) : 0);
        // The first letter is taken however narrow the line, so each call shortens the text and
        // the loop in Break ends.
        if (i > 0 && x + letter.advance > maxWidth) {
            const std::size_t blank = text.rfind(U' ', i);
            const bool atBlank = blank != std::u32string_view::npos && blank > 0;
            if (atBlank && blank < i) {
                // With letters and blanks 1 wide and a limit of 4, "ab cd" overflows at "d". The
                // line goes back to "ab" with width 2, and "cd" remains. Letters and text share
                // indices, so `blank` serves both.
                line.width = line.letters[blank].x;
                line.letters.resize(blank);
            }
            text.remove_prefix(atBlank ? blank + 1 : i);
            return line;
        }
        line.letters.push_back({text[i], x});
        line.width = x + letter.advance;
        previous = &letter;
    }
    text = {};
    return line;
}

}  // namespace

TextLayout TextLayout::Break(Font& font, std::u32string_view text, float maxWidth) {
    TextLayout layout;
    // Running up to and including the length gives an empty text one line, and "a\n" two.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string_view paragraph = text.substr(start, end - start);
        do {
            layout.lines.push_back(TakeLine(font, paragraph, maxWidth));
        } while (!paragraph.empty());
        start = end + 1;
    }
    return layout;
}

float TextLayout::Width() const {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return width;
}

}  // namespace sb
