// A fresh temporary folder per test, removed with its contents afterwards.
#pragma once

#include <filesystem>
#include <string_view>

namespace kesto::test {

class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    /// Writes a file (creating its folders) below the folder and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;
    /// The whole content of a file below the folder; empty when it does not exist.
    std::string Read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path FPath;
};

} // namespace kesto::test
