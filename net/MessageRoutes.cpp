// The routing table of server messages.
#include "net/MessageRoutes.h"

#include "net/uServerMsg.h"
#include "platform/Errors.h"

#include <algorithm>

namespace kesto {

namespace {

    // Stores handlers per message code and passes each decoded message to those that read its
    // record type. Dispatch decodes once, Held reduces the variant to a type tag and an untyped
    // pointer, and routes with the same tag are called in the order they were added. The handlers
    // cast that pointer back, so the tag comparison is what keeps the cast valid.
    struct TDecoded {
        TRecordType Type = nullptr;
        const void* Record = nullptr;
    };

    // The pointer refers into the given variant, so the record must outlive the result.
    TDecoded Held(const TServerRecord& record)
    {
        return std::visit(
            [](const auto& held) -> TDecoded {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return {};
                else
                    return { RecordTypeOf<T>(), &held };
            },
            record);
    }

    /// Whether some message of this code decodes to the type: the kind byte after the code selects the
    /// record of SM_SHOWSPECIALWINDOW, so every value of it is tried.
    bool CodeReadsAs(uint8_t code, TRecordType type)
    {
        for (int kind = 0; kind < 256; ++kind) {
            const uint8_t probe[2] = { code, static_cast<uint8_t>(kind) };
            if (Held(ReadServerMessage(probe)).Type == type)
                return true;
        }
        return false;
    }

} // namespace

void TMessageRoutes::Add(uint8_t code, std::string_view receiver, TRecordType type, TErasedHandler handler)
{
    KESTO_ASSERT(CodeReadsAs(code, type));
    FRoutes[code].push_back({ std::string(receiver), type, std::move(handler) });
}

void TMessageRoutes::Remove(std::string_view receiver)
{
    // Erasing routes would invalidate the iterators of the loop in Dispatch.
    KESTO_ASSERT(!FDispatching);
    for (std::vector<TRoute>& routes : FRoutes)
        std::erase_if(routes, [receiver](const TRoute& route) { return route.Receiver == receiver; });
}

void TMessageRoutes::Dispatch(std::span<const uint8_t> message)
{
    if (message.empty() || FRoutes[message[0]].empty())
        return;
    TServerRecord record = ReadServerMessage(message);
    TDecoded decoded = Held(record);
    // The destructor clears the flag even when a handler throws; otherwise Remove would keep
    // asserting afterwards.
    struct TDispatching {
        bool& Flag;
        ~TDispatching() { Flag = false; }
    } dispatching { FDispatching };
    FDispatching = true;
    for (const TRoute& route : FRoutes[message[0]]) {
        // A message that decodes to no record has a null type, which matches no route, since
        // RecordTypeOf gives the address of a variable.
        if (route.Type == decoded.Type)
            route.Handler(decoded.Record, message);
    }
}

std::vector<std::string> TMessageRoutes::ReceiversOf(uint8_t code) const
{
    std::vector<std::string> names;
    for (const TRoute& route : FRoutes[code])
        names.push_back(route.Receiver);
    return names;
}

} // namespace kesto
