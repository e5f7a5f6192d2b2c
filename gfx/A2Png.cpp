// PNG writing and reading through libpng's simplified interface.
#include "gfx/A2Png.h"

#include "gfx/A2Img.h"

#include <png.h>

namespace kesto {

namespace {

    // Copies the top three bits into the low ones so that the full range is used: 31 becomes 255,
    // 0 stays 0 and 16 becomes 132, which shifts back to 16.
    uint8_t Widen5(uint32_t channel) { return static_cast<uint8_t>((channel << 3) | (channel >> 2)); }

    /// Pictures above this many pixels (8192 x 8192) are refused when read.
    constexpr uint64_t kMaxPngPixels = uint64_t { 1 } << 26;

} // namespace

bool SavePng(
    int32_t width, int32_t height, std::span<const uint16_t> pixels, const std::filesystem::path& path)
{
    // The sign test comes first because the casts would turn a negative size into a huge one.
    if (width <= 0 || height <= 0
        || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t r, g, b;
        A2SplitRGB(pixels[i], r, g, b);
        rgb[i * 3] = Widen5(r);
        rgb[i * 3 + 1] = Widen5(g);
        rgb[i * 3 + 2] = Widen5(b);
    }
    png_image image {};
    // libpng checks the version field, so it must be set before the call.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are packed without padding, as in the buffer
    // filled above.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool SavePng(const TA2Image& image, const std::filesystem::path& path)
{
    return SavePng(image.Width(), image.Height(), image.Bits(), path);
}

TResult<TPngPixels> LoadPng(const std::filesystem::path& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return TError { "cannot read PNG " + path.string() };
    // Checked from the header alone, before the pixel buffer is allocated. Widening to 64 bits
    // keeps the product from wrapping; exactly 8192 x 8192 still passes.
    if (uint64_t { image.width } * image.height > kMaxPngPixels) {
        png_image_free(&image);
        return TError { "PNG too large " + path.string() };
    }
    // Makes libpng convert whatever the file holds to four 8-bit channels. It must precede
    // PNG_IMAGE_SIZE, which depends on the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return TError { "broken PNG " + path.string() };
    }
    TPngPixels result { static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), {} };
    result.Pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < result.Pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Alpha 127 gives 0 and 128 keeps the colour; a channel of 200 becomes 25.
        result.Pixels[i] = p[3] < 128 ? 0 : A2RGB(p[0] >> 3, p[1] >> 3, p[2] >> 3);
    }
    return result;
}

} // namespace kesto
