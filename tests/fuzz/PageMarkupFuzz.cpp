// Fuzz target: any server text read as a page of the mark-up, under rules that push, skip and open
// bodies as the help and NPC windows do, and every attribute and list-line look-up on what it finds.
#include "ui/TagReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class TAllRules final : public kesto::ITagRules {
public:
    TOpen OpenTag(const kesto::TPageTag& tag) override
    {
        Touch(tag);
        if (tag.Is("image"))
            return TOpen::Skip;
        return tag.Begins("body") ? TOpen::Body : TOpen::Push;
    }
    void CloseTag(std::string_view, const kesto::TPageTag& opening, const std::string& text) override
    {
        Touch(opening);
        Total += text.size();
    }
    void BodyLines(std::vector<std::string> lines) override
    {
        for (const std::string& line : lines)
            if (auto tag = kesto::LeadingOpenTag(line))
                Touch(*tag);
    }

    size_t Total = 0;

private:
    void Touch(const kesto::TPageTag& tag)
    {
        for (std::string_view name : { "link", "send", "name", "value" })
            Total += tag.Attribute(name).size();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view source(reinterpret_cast<const char*>(data), size);
    TAllRules rules;
    kesto::TTagReader(rules).Read(source);
    // Each tag is looked at at most three times and each closing tag hands out at most the whole source.
    if (rules.Total > 12 * size + size * size)
        __builtin_trap();
    return 0;
}
