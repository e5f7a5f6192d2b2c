// Temporary folders for tests.
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace kesto::test {

// Gives each object its own folder with a random name, lets tests write and read files below it,
// and deletes the tree when the object goes. mkdtemp fills in the six X's inside the string
// itself, so the pattern holds the real path afterwards.
TTempDir::TTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kesto-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    FPath = pattern;
}

TTempDir::~TTempDir()
{
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::filesystem::path TTempDir::Write(const std::filesystem::path& relative, std::string_view bytes) const
{
    std::filesystem::path path = FPath / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TTempDir::Read(const std::filesystem::path& relative) const
{
    std::ifstream file(FPath / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace kesto::test
