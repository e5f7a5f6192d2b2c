// Font matching with per-character coverage fallback (fontconfig) and glyph rendering (FreeType).
#include "platform/FontService.h"

#include "platform/Big5.h"
#include "platform/detail/Utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <map>
#include <utility>

namespace kesto {

namespace {

    // Finds a font face that has a character and renders it into a grey bitmap. A family name is
    // expanded once into a list of candidate faces in fontconfig's order; a request takes the
    // first one whose coverage has the character, opens it through FreeType, sets the size and
    // copies the glyph out. Candidate lists and opened faces stay cached until the service is
    // destroyed. The lookups use both library handles unchecked, so callers must test Available
    // first.
    constexpr int kLargestPixelSize = 512;

    struct TCandidate {
        std::string File;
        int Index = 0;
        FcCharSet* Coverage = nullptr; // owned by the family's font set
    };

    // Fonts must live as long as Candidates, whose Coverage pointers lead into it. A failed sort
    // leaves Fonts null and the list empty.
    struct TFamily {
        FcFontSet* Fonts = nullptr;
        std::vector<TCandidate> Candidates;
    };

    // Rounds FreeType's 26.6 fixed point (64 units to a pixel) to the nearest pixel: 95 gives 127
    // >> 6 = 1, 96 gives 128 >> 6 = 2.
    int RoundedPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

    // Faces with only fixed bitmap sizes take the strike closest to the size asked for.
    bool SetSize(FT_Face face, int pixelSize)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0)
            return true;
        if (face->num_fixed_sizes <= 0)
            return false;
        int best = 0;
        // Only a strictly closer strike replaces the best, so a tie keeps the earlier one: for 14
        // pixels, strikes 12 and 16 give 12.
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (std::abs(face->available_sizes[i].height - pixelSize)
                < std::abs(face->available_sizes[best].height - pixelSize))
                best = i;
        }
        return FT_Select_Size(face, best) == 0;
    }

    std::vector<uint8_t> GreyFrom(const FT_Bitmap& bitmap)
    {
        std::vector<uint8_t> grey(static_cast<size_t>(bitmap.width) * bitmap.rows);
        int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<size_t>(y) * pitch;
            for (unsigned x = 0; x < bitmap.width; ++x) {
                uint8_t value = 0;
                // A mono row packs eight pixels to a byte, leftmost in the top bit: x = 10 tests
                // 0x20 of byte 1. Grey levels are stretched to 0..255: with 17 levels, 8 becomes 8
                // * 255 / 16 = 127.
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    value = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    value = static_cast<uint8_t>(
                        row[x] * 255 / (bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255));
                grey[static_cast<size_t>(y) * bitmap.width + x] = value;
            }
        }
        return grey;
    }

} // namespace

struct TFontService::TImpl {
    FcConfig* Config = nullptr;
    FT_Library Library = nullptr;
    // Map entries do not move when others are added, so references handed out by Family stay
    // valid.
    std::map<std::string, TFamily, std::less<>> Families;
    // Keyed by file and face index, so families that share a face share one FT_Face. A null value
    // records a face that failed to open, which is not tried again.
    std::map<std::pair<std::string, int>, FT_Face> Faces;

    TImpl()
    {
        Config = FcInitLoadConfigAndFonts();
        if (FT_Init_FreeType(&Library) != 0)
            Library = nullptr;
    }

    ~TImpl()
    {
        // Faces must be released before the library that made them; FT_Done_FreeType would
        // otherwise destroy them first.
        for (auto& [key, face] : Faces) {
            if (face != nullptr)
                FT_Done_Face(face);
        }
        for (auto& [name, family] : Families) {
            if (family.Fonts != nullptr)
                FcFontSetDestroy(family.Fonts);
        }
        if (Library != nullptr)
            FT_Done_FreeType(Library);
        if (Config != nullptr)
            FcConfigDestroy(Config);
    }

    const TFamily& Family(std::string_view name)
    {
        auto found = Families.find(name);
        if (found != Families.end())
            return found->second;
        // The entry exists before the search, so a family without any match is remembered as
        // empty.
        TFamily& family = Families[std::string(name)];
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(name).c_str()));
        // FcFontSort expects the configuration's rules and the defaults to be applied to the
        // pattern beforehand.
        FcConfigSubstitute(Config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Trimmed: every face after the first is kept only when it adds characters the earlier ones lack.
        family.Fonts = FcFontSort(Config, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        for (int i = 0; family.Fonts != nullptr && i < family.Fonts->nfont; ++i) {
            FcPattern* font = family.Fonts->fonts[i];
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* coverage = nullptr;
            // A face without a file or coverage could be neither opened nor checked, so it is left
            // out; a missing index stays 0.
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch
                || FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) != FcResultMatch)
                continue;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            family.Candidates.push_back({ reinterpret_cast<const char*>(file), index, coverage });
        }
        return family;
    }

    const TCandidate* CandidateFor(std::string_view family, char32_t ch)
    {
        for (const TCandidate& candidate : Family(family).Candidates) {
            if (FcCharSetHasChar(candidate.Coverage, ch))
                return &candidate;
        }
        return nullptr;
    }

    FT_Face Face(const TCandidate& candidate)
    {
        auto key = std::make_pair(candidate.File, candidate.Index);
        auto found = Faces.find(key);
        if (found != Faces.end())
            return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(Library, candidate.File.c_str(), candidate.Index, &face) != 0)
            face = nullptr;
        Faces[key] = face;
        return face;
    }
};

TFontService::TFontService()
    : FImpl(std::make_unique<TImpl>())
{
}

TFontService::~TFontService() = default;

bool TFontService::Available() const { return FImpl->Config != nullptr && FImpl->Library != nullptr; }

// Answers from the coverage lists alone, without opening the face.
std::optional<std::string> TFontService::FaceFileFor(std::string_view family, char32_t ch)
{
    if (!Available())
        return std::nullopt;
    const TCandidate* candidate = FImpl->CandidateFor(family, ch);
    if (candidate == nullptr)
        return std::nullopt;
    return candidate->File;
}

std::optional<TGlyphBitmap> TFontService::RenderChar(std::string_view family, char32_t ch, int pixelSize)
{
    if (!Available() || pixelSize < 1 || pixelSize > kLargestPixelSize || ch == 0 || ch > 0x10FFFF)
        return std::nullopt;
    const TCandidate* candidate = FImpl->CandidateFor(family, ch);
    FT_Face face = candidate != nullptr ? FImpl->Face(*candidate) : nullptr;
    // One face serves every pixel size, so the size has to be set again before each load.
    if (face == nullptr || !SetSize(face, pixelSize) || FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0)
        return std::nullopt;
    // The slot belongs to the face and its next load overwrites it, so everything is copied into
    // the result.
    FT_GlyphSlot slot = face->glyph;
    TGlyphBitmap glyph;
    glyph.Width = static_cast<int>(slot->bitmap.width);
    glyph.Height = static_cast<int>(slot->bitmap.rows);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Advance = RoundedPixels(slot->advance.x);
    glyph.Ascent = RoundedPixels(face->size->metrics.ascender);
    // FreeType counts the descender upwards, normally below zero, so the sign is turned: -200
    // gives (-200 + 32) >> 6 = -3, stored as 3.
    glyph.Descent = -RoundedPixels(face->size->metrics.descender);
    glyph.Grey = GreyFrom(slot->bitmap);
    return glyph;
}

std::u32string CodePointsFromUtf8(std::string_view utf8)
{
    std::u32string points;
    // The decoder's return value is the step to the next character; the loop relies on it being at
    // least 1.
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t ch = 0;
        pos += detail::DecodeUtf8At(utf8, pos, ch);
        points.push_back(ch);
    }
    return points;
}

std::u32string CodePointsFromBig5(std::string_view big5) { return CodePointsFromUtf8(Big5ToUtf8(big5)); }

} // namespace kesto
