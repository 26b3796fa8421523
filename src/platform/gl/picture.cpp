/*
 * Decodes PNG streams into RGBA pixels with libpng, and does the work on pixels in memory that
 * needs no GL. `PngReader` checks the signature and lets `Begin` read the header, so the size is
 * known before a row is decoded; each `Read` then takes the next band until `RowsLeft` is zero. An
 * error inside libpng jumps back to the `setjmp` of the call under way, and comes out as a zero
 * size or false.
 */
#include "platform/gl/picture.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <sstream>

namespace sb {
namespace {

constexpr std::size_t kSignatureSize = 8;

// libpng leaves through the jump it was given, from C; nothing of C++ that needs destroying lies between.
[[noreturn]] void Fail(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// A short read ends in `png_error`, which does not return: it goes through `Fail` to the last
// `setjmp`.
void ReadFromStream(png_structp png, png_bytep into, png_size_t count) {
    auto& source = *static_cast<std::istream*>(png_get_io_ptr(png));
    source.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    if (source.gcount() != static_cast<std::streamsize>(count)) png_error(png, "the picture is cut short");
}

}  // namespace

struct PngReader::Png {
    explicit Png(std::unique_ptr<std::istream> from) : source(std::move(from)) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~Png() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    // The picture's size once its header is read and RGBA asked for, or zero.
    PixelSize Begin() {
        // The jump is set anew here and in `ReadRows`, since one into a function that has returned
        // is undefined.
        if (setjmp(png_jmpbuf(png))) return PixelSize(0);
        png_set_read_fn(png, source.get(), ReadFromStream);
        // The limits must precede `png_read_info`, which then refuses a header with a side of 4097
        // before memory is made for it.
        png_set_user_limits(png, kLargestSide, kLargestSide);
        png_read_info(png, info);
        // Seven passes for an interlaced picture, else one.
        passes = png_set_interlace_handling(png);
        // Palettes, low bit depths and transparent colours are widened first, then 16 bits cut to
        // 8 and grey made RGB; an alpha of 255 is added only where there is none.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        const PixelSize size(png_get_image_width(png, info), png_get_image_height(png, info));
        // `ReadRows` steps by `width` pixels, so a row must take exactly four bytes for each: 400
        // for a width of 100.
        if (png_get_rowbytes(png, info) != sizeof(Picture::Pixel) * static_cast<std::size_t>(size.x)) {
            return PixelSize(0);
        }
        return size;
    }

    // Each pass of an interlaced picture goes over every row.
    bool ReadRows(Picture::Pixel* rows, int count, int width) {
        if (setjmp(png_jmpbuf(png))) return false;
        // Later passes fill in the pixels that earlier ones left, so the same rows must still be
        // in `rows`.
        for (int pass = 0; pass < passes; ++pass) {
            for (int row = 0; row < count; ++row) {
                png_read_row(png, reinterpret_cast<png_bytep>(rows + static_cast<std::ptrdiff_t>(row) * width),
                             nullptr);
            }
        }
        return true;
    }

    // libpng holds only a bare pointer to the stream, so it must live as long as `png`.
    std::unique_ptr<std::istream> source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;
};

PngReader::PngReader(std::unique_ptr<std::istream> source) {
    std::array<png_byte, kSignatureSize> signature{};
    if (!source || !source->read(reinterpret_cast<char*>(signature.data()), signature.size()) ||
        png_sig_cmp(signature.data(), 0, signature.size()) != 0) {
        return;
    }
    png_ = std::make_unique<Png>(std::move(source));
    if (!png_->info) return;
    // The signature has already been taken from the stream, and libpng would otherwise look for it
    // again.
    png_set_sig_bytes(png_->png, static_cast<int>(kSignatureSize));
    size_ = png_->Begin();
    interlaced_ = png_->passes > 1;
}

PngReader::~PngReader() = default;

bool PngReader::Read(Picture& band) {
    // A reader that failed to open has a size of zero and so no rows left, which keeps the null
    // `png_` from being used.
    if (RowsLeft() <= 0 || band.size.x != size_.x || (interlaced_ && band.size.y < size_.y)) return false;
    // Bands of 100 rows read a picture of 250 as 100, 100 and 50, the last in a new, smaller
    // `band`.
    const int count = std::min(band.size.y, RowsLeft());
    if (count != band.size.y) band = Picture({size_.x, count});
    if (!png_->ReadRows(band.pixels.data(), count, size_.x)) {
        rowsRead_ = size_.y;
        return false;
    }
    rowsRead_ += count;
    return true;
}

std::optional<Picture> Picture::FromPng(std::string_view bytes) {
    PngReader reader(std::make_unique<std::istringstream>(std::string(bytes)));
    if (reader.Size().x <= 0) return std::nullopt;
    Picture picture(reader.Size());
    if (!reader.Read(picture)) return std::nullopt;
    return picture;
}

bool Picture::SavePng(const std::string& path) const {
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(size.x),
                  .height = static_cast<png_uint_32>(size.y),
                  .format = PNG_FORMAT_RGBA};
    return png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

// Rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Run twice, it would
// darken the colours twice.
void Picture::Premultiply() {
    for (Pixel& pixel : pixels) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

Picture Picture::Halved() const {
    Picture half(glm::max(size / 2, 1));
    // In a picture one pixel wide or high the neighbour is the pixel itself, counted twice, so
    // that nothing outside is read.
    const int right = size.x > 1 ? 1 : 0;
    const int down = size.y > 1 ? 1 : 0;
    for (int y = 0; y < half.size.y; ++y) {
        const Pixel* upper = &At(0, 2 * y);
        const Pixel* lower = &At(0, 2 * y + down);
        for (int x = 0; x < half.size.x; ++x) {
            const int left = 2 * x;
            Pixel mean;
            for (int c = 0; c < 4; ++c) {
                const int sum = upper[left][c] + upper[left + right][c] + lower[left][c] + lower[left + right][c];
                mean[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
            half.At(x, y) = mean;
        }
    }
    return half;
}

void Picture::FlipVertically() {
    // With five rows, 0 and 4 change places, then 1 and 3; the middle one stays.
    for (int y = 0; y < size.y / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + size.x, &At(0, size.y - 1 - y));
}

}  // namespace sb
