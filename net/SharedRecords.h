// What every server record header builds on: the typed builder and the records several codes share.
//
// A file that builds or reads a few kinds of server message includes the headers of those records only:
// `LogonRecords.h`, `WorldRecords.h`, `StatusRecords.h`, `uWindowMsg.h`; `ReadRecord<T>` (from
// `uMessageLayout.h`) reads one kind. `uServerMsg.h` adds the record variant of the whole catalogue.
#pragma once

#include "net/uMessageLayout.h"
#include "net/uMessages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

/// A server message record: a `Code` byte and a field layout, without the fixed size of a client record.
template <class T>
concept ServerMessageRecord = requires(const T& record)
{
    record.Code;
}
&&!requires { T::kSize; };

/// The message bytes of one kind of record, up to its last field (the demo server and tests build server
/// messages).
template <ServerMessageRecord T> std::vector<uint8_t> BuildServerMessage(const T& record)
{
    return BuildRecord(record);
}

/// A message holding only a word string at offset At. Several codes share it (see the aliases); the
/// code tells them apart.
template <size_t At> struct TSmWordString {
    uint8_t Code = 0;
    std::string Text {};

    bool operator==(const TSmWordString&) const = default;
    static void Fields(auto& r, auto& v) { v.WordString("text", At, r.Text); }
};

/// SM_CHARLIST, SM_USEDMAGICNAMES, SM_USEDMAGIC, SM_NOTICE, SM_SCREENCAPTURE, SM_MINIMAP.
using TSmText1 = TSmWordString<1>;
/// SM_FORCECLOSE, SM_SOUNDBASE, SM_BATTLE2, SM_BATTLE3.
using TSmText3 = TSmWordString<3>;
/// SM_NPCTRADE1, SM_INPUT1, SM_INPUT3, SM_CONFIRM2 .. SM_CONFIRM8.
using TSmText20 = TSmWordString<20>;

/// A message without fields: SM_QUERYINFO, SM_HIDEEXCHANGE, SM_BATTLE4.
struct TSmNoFields {
    uint8_t Code = 0;

    bool operator==(const TSmNoFields&) const = default;
    static void Fields(auto&, auto&) { }
};

} // namespace kesto
