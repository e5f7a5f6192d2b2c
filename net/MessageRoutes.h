// TMessageRoutes: the routing table of server messages: for each code, the receivers that read it in
// the order they registered, each with the record type it reads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// A record type's identity: the address of a variable made once per type.
using TRecordType = const char*;
template <typename T> inline constexpr char kRecordTypeTag = 0;
template <typename T> constexpr TRecordType RecordTypeOf() { return &kRecordTypeTag<T>; }

/// Built once at start-up: each window registers the codes it reads. A message is decoded once into
/// the record its code (and, for SM_SHOWSPECIALWINDOW, its kind byte) selects, and that record is
/// handed to every receiver of the code that reads this record type, in registration order.
class TMessageRoutes {
public:
    /// The message bytes start with the code and lie in the zero-padded work buffer.
    template <typename T> using THandler = std::function<void(const T& record)>;
    template <typename T>
    using TRawHandler = std::function<void(const T& record, std::span<const uint8_t> message)>;

    /// `receiver` names the reader in the table (its form name). A record type that the code never
    /// decodes to is a programming mistake and asserts.
    template <typename T> void On(uint8_t code, std::string_view receiver, THandler<T> handler)
    {
        Add(code, receiver, RecordTypeOf<T>(),
            [handler = std::move(handler)](
                const void* record, std::span<const uint8_t>) { handler(*static_cast<const T*>(record)); });
    }
    template <typename T> void On(uint8_t code, std::string_view receiver, TRawHandler<T> handler)
    {
        Add(code, receiver, RecordTypeOf<T>(),
            [handler = std::move(handler)](const void* record, std::span<const uint8_t> message) {
                handler(*static_cast<const T*>(record), message);
            });
    }

    /// Drops every route of the receiver (a window that is freed); not while a message is handed out.
    void Remove(std::string_view receiver);
    /// Hands the message to its receivers; a code without receivers is not decoded. A handler's
    /// exception leaves through here.
    void Dispatch(std::span<const uint8_t> message);

    /// The receivers of a code, in the order they hear it.
    std::vector<std::string> ReceiversOf(uint8_t code) const;

private:
    using TErasedHandler = std::function<void(const void* record, std::span<const uint8_t> message)>;
    struct TRoute {
        std::string Receiver;
        TRecordType Type = nullptr;
        TErasedHandler Handler;
    };

    void Add(uint8_t code, std::string_view receiver, TRecordType type, TErasedHandler handler);

    std::array<std::vector<TRoute>, 256> FRoutes;
    bool FDispatching = false;
};

} // namespace kesto
