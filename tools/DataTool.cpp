// kesto-data: the data-file tool for the demo world, modders and tests.
#include "tools/SpriteManifest.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage
    = "Usage: kesto-data COMMAND ARGS\n"
      "\n"
      "  manifest DIR   print the sprite-check manifest (name=size,md5) of a game folder\n";

int PrintManifest(const char* dir)
{
    std::string missing;
    auto lines = kesto::MakeSpriteManifest(dir, missing);
    if (!lines) {
        std::fprintf(stderr, "kesto-data: %s: missing or unreadable %s\n", dir, missing.c_str());
        return 1;
    }
    for (const std::string& line : *lines)
        std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "manifest" && argc == 3)
        return PrintManifest(argv[2]);
    std::fputs(kUsage, command == "--help" ? stdout : stderr);
    return command == "--help" ? 0 : 2;
}
