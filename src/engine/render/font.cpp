/*
 * Looks letters up across an ordered list of font files and turns them into coverage bitmaps with
 * FreeType. Find settles which file and glyph serve a letter and remembers it; Kerning and
 * Rasterize build on that choice. Open loads a file on first use and keeps its Face as long as the
 * font lives. Advances and kerning are in ems and independent of size, while Rasterize sets the
 * pixel size on the face anew at each call.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/resources.h"

namespace sb {
namespace {

// In ems. Outlines eat into the gap between words, and short ones would run together.
constexpr float kBlankPadding = 0.06f;

}  // namespace

// One font file, open in FreeType.
class Font::Face {
public:
    explicit Face(std::string bytes) : bytes_(std::move(bytes)) {
        if (FT_Init_FreeType(&library) != 0) return;
        // FreeType reads from this memory without copying it, so `bytes_` must stay unchanged
        // while the face is open. On failure `face` stays null, which is what Open tests.
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face);
        // Letters are measured in ems and drawn at any size, which a font of bitmaps alone has no outlines for.
        if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
            FT_Done_Face(face);
            face = nullptr;
        }
    }
    // This also frees the face, and runs before `bytes_` is destroyed.
    ~Face() { FT_Done_FreeType(library); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    float ToEms(FT_Pos units) const { return static_cast<float>(units) / static_cast<float>(face->units_per_EM); }

    void Grow(FT_Glyph& glyph, float pixels) const {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library, &stroker) != 0) return;
        // The radius is in 64ths of a pixel: 1.5 pixels become 96.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(pixels * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        // Passing true frees the old glyph when the stroked one replaces it, so the caller still
        // owns exactly one.
        FT_Glyph_Stroke(&glyph, stroker, true);
        FT_Stroker_Done(stroker);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;

private:
    std::string bytes_;
};

// `faces_` takes its size from the member `files_`, which is declared, and so initialised, before
// it.
Font::Font(std::string name, std::vector<std::string> files)
    : name_(std::move(name)), files_(std::move(files)), faces_(files_.size()) {}

// Defined here because destroying the faces needs the complete Face type.
Font::~Font() = default;

Font::Face* Font::Open(std::size_t file) {
    if (file >= faces_.size()) return nullptr;
    if (!faces_[file]) {
        // The Face is kept even when it fails to open, so a bad file is loaded and reported once.
        faces_[file] = std::make_unique<Face>(Resources::Get().LoadFile(files_[file]).value_or(""));
        if (!faces_[file]->face) Resources::Get().ReportMissing(files_[file]);
    }
    return faces_[file]->face ? faces_[file].get() : nullptr;
}

bool Font::CanDraw() {
    for (std::size_t file = 0; file < files_.size(); ++file) {
        if (Open(file)) return true;
    }
    return false;
}

const Font::Letter& Font::Find(char32_t code) {
    const auto [known, isNew] = letters_.try_emplace(code);
    Letter& letter = known->second;
    if (!isNew) return letter;

    // Where no file has it, the letter stays glyph 0 of the first: the empty box.
    for (std::size_t file = 0; file < files_.size() && letter.glyph == 0; ++file) {
        const Face* face = Open(file);
        if (const unsigned glyph = face ? FT_Get_Char_Index(face->face, code) : 0) letter = {file, glyph};
    }
    if (const Face* face = Open(letter.file)) {
        FT_Fixed advance = 0;
        // Unscaled advances come in font units, so no pixel size need be set first.
        FT_Get_Advance(face->face, letter.glyph, FT_LOAD_NO_SCALE, &advance);
        letter.advance = face->ToEms(advance) + (code == U' ' ? kBlankPadding : 0);
    }
    return letter;
}

float Font::Kerning(const Letter& left, const Letter& right) {
    // Glyph numbers mean something only within their own file, so letters from two files get no
    // kerning.
    const Face* face = left.file == right.file ? Open(left.file) : nullptr;
    FT_Vector kerning{};
    if (!face || FT_Get_Kerning(face->face, left.glyph, right.glyph, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
    return face->ToEms(kerning.x);
}

Font::Bitmap Font::Rasterize(char32_t code, int pixelSize, float outline) {
    const Letter& letter = Find(code);
    const Face* face = Open(letter.file);
    FT_Glyph glyph = nullptr;
    // Bitmaps are refused because the stroker needs an outline. FT_Get_Glyph comes last, so an
    // early return has no glyph to free.
    if (!face || FT_Set_Pixel_Sizes(face->face, 0, pixelSize) != 0 ||
        FT_Load_Glyph(face->face, letter.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->face->glyph, &glyph) != 0) {
        return {};
    }
    if (outline > 0) face->Grow(glyph, outline);

    Bitmap bitmap;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(glyph);
        bitmap.size = {drawn.bitmap.width, drawn.bitmap.rows};
        // `top` is the height of the first row above the baseline: a top of 10 with 12 rows puts
        // the bottom at -2.
        bitmap.offset = {drawn.left, drawn.top - bitmap.size.y};
        for (std::ptrdiff_t row = 0; row < bitmap.size.y; ++row) {
            // Rows in FreeType's buffer are `pitch` bytes apart, which may exceed the width;
            // copying them one by one packs them tightly.
            const std::uint8_t* start = drawn.bitmap.buffer + row * drawn.bitmap.pitch;
            bitmap.pixels.insert(bitmap.pixels.end(), start, start + bitmap.size.x);
        }
    }
    // Frees the bitmap glyph, or the outline if the conversion failed.
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace sb
