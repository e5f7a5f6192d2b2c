// TPictureList: what tile and object libraries share — entries found by id, pixel data read from the
// library file on first use and released again when idle.
#pragma once

#include "gfx/A2Img.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TPathResolver;

namespace detail {

    /// Ids 1..5119 are usable; the index has a slot for 0..5119.
    inline constexpr int32_t kMaxPictureIds = 5120;

    class TPictureList {
    public:
        /// Pixel data idle for longer than this many ticks is released.
        static constexpr int32_t kIdleTicks = 20000;

        /// The name of the loaded library; empty when none.
        const std::string& FileName() const { return FFileName; }
        int Count() const { return static_cast<int>(FOffsets.size()); }

        /// Releases the pixel data of up to five entries unused for 20000 ticks, once every
        /// `sweepInterval` ticks.
        void ReleaseIdle(int32_t tick);

    protected:
        TPictureList(TPathResolver& files, int32_t sweepInterval);

        /// The shared image every picture is returned through; callers draw it before asking again.
        TA2Image& SharedImage() { return FImage; }

        /// Forgets every entry (the file name stays).
        void ClearEntries();
        /// Adds an entry whose pixels start at `offset` in the library file and span `pixelCount` words.
        void AddEntry(int32_t id, int64_t offset, int64_t pixelCount);
        /// The list position of an id, or nothing when the id is outside 0..5119 or has no entry.
        std::optional<size_t> Find(int32_t id) const;
        /// Rebuilds the id index from the entries' ids; a later entry wins over an earlier one.
        void RebuildIndex();

        /// Starts loading a new library: false (nothing to do) when the file does not exist or is the one
        /// already loaded; otherwise stores the name and resolves the file.
        bool BeginLoad(std::string_view fileName);
        const std::filesystem::path& LibraryPath() const { return FLibraryPath; }
        TPathResolver& Files() { return FFiles; }
        /// The header-file name of a library: its folder, its file name up to the first "." and ".hdf".
        static std::string HeaderFileName(std::string_view libraryName);

        /// The entry's pixels, read from the library file on first use; nothing when they cannot be read.
        const std::vector<uint16_t>* Pixels(size_t position, int32_t tick);

    private:
        TPathResolver& FFiles;
        int32_t FSweepInterval;
        std::string FFileName;
        std::filesystem::path FLibraryPath;
        std::vector<int32_t> FIds;
        std::vector<int64_t> FOffsets;
        std::vector<int64_t> FPixelCounts;
        std::vector<std::vector<uint16_t>> FPixels;
        std::vector<int32_t> FLastUse;
        std::array<int32_t, kMaxPictureIds> FIndex;
        int32_t FLastSweep = 0;
        size_t FSweepCursor = 0;
        TA2Image FImage { 32, 24, 0, 0 };
    };

    /// True when frames x width x height pixels is a sane, non-negative 64-bit byte count.
    bool PixelCountFits(int64_t frames, int64_t width, int64_t height);

} // namespace detail
} // namespace kesto
