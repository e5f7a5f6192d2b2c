// Trace-line formatting of message fields.
#include "net/uMessageLayout.h"

#include "platform/Big5.h"

#include <cstdio>

namespace kesto {

// Writes the name, text and secret parts of a trace line. Each method appends to the caller's
// string through the FLine reference, so that string must outlive the formatter.
void TFieldFormatter::Name(const char* name)
{
    FLine += ' ';
    FLine += name;
    FLine += '=';
}

void TFieldFormatter::Quoted(std::string_view big5)
{
    FLine += '"';
    // Conversion comes before escaping because the second byte of a Big5 character can equal a
    // backslash.
    for (char c : Big5ToUtf8(big5)) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the
        // control-character test.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            FLine += '\\';
            FLine += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            FLine += escaped;
        } else {
            FLine += c;
        }
    }
    FLine += '"';
}

void TFieldFormatter::Text(const char* name, size_t, size_t, std::string_view text)
{
    Name(name);
    Quoted(text);
}

void TFieldFormatter::Secret(const char* name, size_t, size_t, std::string_view)
{
    Name(name);
    FLine += "***";
}

std::string FormatUnknownMessage(std::string_view name, std::span<const uint8_t> message)
{
    std::string line(name);
    if (!message.empty())
        line += " code=" + std::to_string(message[0]);
    return line + " size=" + std::to_string(message.size());
}

} // namespace kesto
