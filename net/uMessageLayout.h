// One layout per message record drives reading, building and the trace line of that record.
//
// A record (a plain struct with a `Code` field) describes its fields once, in a static member
// `Fields(auto& record, auto& visitor)` that calls, for every field, one visitor method with the field's
// name, its offset from the code byte and the member:
//   Int(name, at, value)                    little-endian integer of the member's width
//   Ints(name, at, array)                   integers one after another
//   Text(name, at, width, text)             zero-terminated text in a field of `width` bytes (text19: 19)
//   Secret(name, at, width, text)           as Text, but never shown in a trace line
//   Texts(name, at, width, array)           texts one after another
//   WordString(name, at, text)              16-bit length, then the text
//   ShortString(name, at, maxLength, text)  length byte, then at most maxLength bytes
//   Record(name, at, record)                a nested record laid out by its own Fields
//   Records(name, at, stride, array)        nested records one after another
// Client records also give `kSize`, the message's fixed size. `RecordVariant.h` builds and traces the
// record a variant of records holds.
#pragma once

#include "net/uMessageReader.h"
#include "net/uMessageWriter.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// Fills a record's members from a message.
class TFieldReader {
public:
    explicit TFieldReader(const TMessageReader& reader, size_t base = 0)
        : FReader(reader)
        , FBase(base)
    {
    }

    template <std::integral T> void Int(const char*, size_t at, T& value)
    {
        value = FReader.Int<T>(FBase + at);
    }
    template <std::integral T, size_t N> void Ints(const char*, size_t at, std::array<T, N>& values)
    {
        for (size_t i = 0; i < N; ++i)
            values[i] = FReader.Int<T>(FBase + at + i * sizeof(T));
    }
    void Text(const char*, size_t at, size_t width, std::string& text)
    {
        text = FReader.Text(FBase + at, width);
    }
    void Secret(const char* name, size_t at, size_t width, std::string& text) { Text(name, at, width, text); }
    template <size_t N>
    void Texts(const char* name, size_t at, size_t width, std::array<std::string, N>& texts)
    {
        for (size_t i = 0; i < N; ++i)
            Text(name, at + i * width, width, texts[i]);
    }
    void WordString(const char*, size_t at, std::string& text) { text = FReader.WordString(FBase + at); }
    void ShortString(const char*, size_t at, size_t maxLength, std::string& text)
    {
        text = FReader.ShortString(FBase + at, maxLength);
    }
    template <class R> void Record(const char*, size_t at, R& record)
    {
        TFieldReader nested(FReader, FBase + at);
        R::Fields(record, nested);
    }
    template <class R, size_t N>
    void Records(const char* name, size_t at, size_t stride, std::array<R, N>& records)
    {
        for (size_t i = 0; i < N; ++i)
            Record(name, at + i * stride, records[i]);
    }

private:
    const TMessageReader& FReader;
    size_t FBase;
};

/// Writes a record's members into a message.
class TFieldWriter {
public:
    explicit TFieldWriter(TMessageWriter& writer, size_t base = 0)
        : FWriter(writer)
        , FBase(base)
    {
    }

    template <std::integral T> void Int(const char*, size_t at, T value) { FWriter.Int(FBase + at, value); }
    template <std::integral T, size_t N> void Ints(const char*, size_t at, const std::array<T, N>& values)
    {
        for (size_t i = 0; i < N; ++i)
            FWriter.Int(FBase + at + i * sizeof(T), values[i]);
    }
    void Text(const char*, size_t at, size_t width, std::string_view text)
    {
        FWriter.Text(FBase + at, width, text);
    }
    void Secret(const char* name, size_t at, size_t width, std::string_view text)
    {
        Text(name, at, width, text);
    }
    template <size_t N>
    void Texts(const char* name, size_t at, size_t width, const std::array<std::string, N>& texts)
    {
        for (size_t i = 0; i < N; ++i)
            Text(name, at + i * width, width, texts[i]);
    }
    void WordString(const char*, size_t at, std::string_view text) { FWriter.WordString(FBase + at, text); }
    void ShortString(const char*, size_t at, size_t maxLength, std::string_view text)
    {
        FWriter.ShortString(FBase + at, maxLength, text);
    }
    template <class R> void Record(const char*, size_t at, const R& record)
    {
        TFieldWriter nested(FWriter, FBase + at);
        R::Fields(record, nested);
    }
    template <class R, size_t N>
    void Records(const char* name, size_t at, size_t stride, const std::array<R, N>& records)
    {
        for (size_t i = 0; i < N; ++i)
            Record(name, at + i * stride, records[i]);
    }

private:
    TMessageWriter& FWriter;
    size_t FBase;
};

/// Appends a record's fields to a trace line as " name=value"; texts are quoted and shown as UTF-8 with
/// control characters escaped, so the line stays one line; secrets show as "***".
class TFieldFormatter {
public:
    explicit TFieldFormatter(std::string& line)
        : FLine(line)
    {
    }

    template <std::integral T> void Int(const char* name, size_t, T value)
    {
        Name(name);
        FLine += std::to_string(+value);
    }
    template <std::integral T, size_t N> void Ints(const char* name, size_t, const std::array<T, N>& values)
    {
        Name(name);
        FLine += '[';
        for (size_t i = 0; i < N; ++i)
            FLine += (i == 0 ? "" : ",") + std::to_string(+values[i]);
        FLine += ']';
    }
    void Text(const char* name, size_t, size_t, std::string_view text);
    void Secret(const char* name, size_t, size_t, std::string_view text);
    template <size_t N> void Texts(const char* name, size_t, size_t, const std::array<std::string, N>& texts)
    {
        Name(name);
        FLine += '[';
        for (size_t i = 0; i < N; ++i) {
            FLine += i == 0 ? "" : ",";
            Quoted(texts[i]);
        }
        FLine += ']';
    }
    void WordString(const char* name, size_t at, std::string_view text) { Text(name, at, 0, text); }
    void ShortString(const char* name, size_t at, size_t, std::string_view text) { Text(name, at, 0, text); }
    template <class R> void Record(const char* name, size_t, const R& record)
    {
        Name(name);
        Nested(record);
    }
    template <class R, size_t N>
    void Records(const char* name, size_t, size_t, const std::array<R, N>& records)
    {
        Name(name);
        FLine += '[';
        for (size_t i = 0; i < N; ++i) {
            FLine += i == 0 ? "" : ",";
            Nested(records[i]);
        }
        FLine += ']';
    }

private:
    void Name(const char* name);
    void Quoted(std::string_view big5);
    template <class R> void Nested(const R& record)
    {
        FLine += '{';
        size_t start = FLine.size();
        R::Fields(record, *this);
        if (FLine.size() > start && FLine[start] == ' ')
            FLine.erase(start, 1);
        FLine += '}';
    }

    std::string& FLine;
};

/// The record laid out in `message`; fields past the message's end are zero.
template <class M> M ReadRecord(std::span<const uint8_t> message)
{
    TMessageReader reader(message);
    M record {};
    record.Code = reader.Byte(0);
    TFieldReader fields(reader);
    M::Fields(record, fields);
    return record;
}

/// The message bytes of a record: the fixed size of its kind (kSize) or up to its last field.
template <class M> std::vector<uint8_t> BuildRecord(const M& record)
{
    TMessageWriter writer;
    writer.Byte(0, record.Code);
    TFieldWriter fields(writer);
    M::Fields(record, fields);
    if constexpr (requires { M::kSize; })
        return writer.Finish(M::kSize);
    else
        return writer.Finish(1);
}

/// `name` followed by the record's fields, as one line.
template <class M> std::string FormatRecord(std::string_view name, const M& record)
{
    std::string line(name);
    TFieldFormatter fields(line);
    M::Fields(record, fields);
    return line;
}

/// The trace line of a message no record describes: `name`, its code and its size.
std::string FormatUnknownMessage(std::string_view name, std::span<const uint8_t> message);

} // namespace kesto
