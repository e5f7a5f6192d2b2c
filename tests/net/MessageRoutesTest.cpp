// The routing table: order of receivers, one decoded record for all of them, the record a kind byte
// selects, raw message bytes, removal, and registrations that could never hear their code.
#include "net/MessageRoutes.h"

#include "net/uServerMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Registers named receivers for message codes, dispatches raw messages and checks who heard
    // what. On ties a callback to a code and a record type; Dispatch works from the message bytes,
    // so the callback gets a decoded record and, if it asks for them, the bytes too. The callbacks
    // write to locals captured by reference, and the checks straight after Dispatch rely on them
    // having run by then.
    TEST(MessageRoutes, HandsOneDecodedRecordToEveryReceiverOfTheCodeInTheirOrder)
    {
        TMessageRoutes routes;
        std::vector<std::string> heard;
        // The addresses are only compared, never dereferenced after Dispatch, when the decoded
        // record may be gone.
        std::vector<const TSmShow*> records;
        for (const char* name : { "first", "second", "third" }) {
            routes.On<TSmShow>(SM_SHOW, name, [&heard, &records, name](const TSmShow& show) {
                heard.push_back(std::string(name) + ":" + show.Name);
                records.push_back(&show);
            });
        }
        // Registered under another code, so any "other" in the list would mean that SM_SHOW
        // reached the wrong receiver.
        routes.On<TSmHide>(SM_HIDE, "other", [&heard](const TSmHide&) { heard.push_back("other"); });
        routes.Dispatch(BuildServerMessage(TSmShow { .Id = 7, .Name = "guard" }));
        EXPECT_EQ(heard, (std::vector<std::string> { "first:guard", "second:guard", "third:guard" }));
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0], records[2]); // decoded once
        EXPECT_EQ(routes.ReceiversOf(SM_SHOW), (std::vector<std::string> { "first", "second", "third" }));
        EXPECT_TRUE(routes.ReceiversOf(SM_MOVE).empty());
    }

    TEST(MessageRoutes, TheKindByteChoosesWhichReceiversOfASpecialWindowHearIt)
    {
        TMessageRoutes routes;
        std::vector<std::string> heard;
        // Both receivers share one code but take different record types. Kind 21 is read as the
        // duel record, 7 and 9 as the storage record, and each receiver hears only its own type.
        routes.On<TSmShowSpecialWindow>(
            SM_SHOWSPECIALWINDOW, "storage", [&heard](const TSmShowSpecialWindow& m) {
                heard.push_back("storage:" + std::to_string(m.Kind));
            });
        routes.On<TSmDuelListWindow>(SM_SHOWSPECIALWINDOW, "duel",
            [&heard](const TSmDuelListWindow& m) { heard.push_back("duel:" + std::to_string(m.Kind)); });
        for (uint8_t kind : { 7, 21, 9 }) {
            const uint8_t message[] = { SM_SHOWSPECIALWINDOW, kind };
            routes.Dispatch(message);
        }
        EXPECT_EQ(heard, (std::vector<std::string> { "storage:7", "duel:21", "storage:9" }));
    }

    TEST(MessageRoutes, ARawReceiverSeesTheMessageBytesAndRemovalSilencesOnlyItsReceiver)
    {
        TMessageRoutes routes;
        std::vector<uint8_t> bytes;
        int kept = 0;
        // The optional second parameter is a view of the message, so the bytes are copied out for
        // the later comparison, which includes the code byte.
        routes.On<TSmHide>(SM_HIDE, "raw", [&bytes](const TSmHide&, std::span<const uint8_t> message) {
            bytes.assign(message.begin(), message.end());
        });
        routes.On<TSmHide>(SM_HIDE, "kept", [&kept](const TSmHide&) { ++kept; });
        std::vector<uint8_t> hide = BuildServerMessage(TSmHide { .Code = SM_HIDE, .Id = 3 });
        routes.Dispatch(hide);
        EXPECT_EQ(bytes, hide);
        routes.Remove("raw");
        // Cleared so that bytes left from the first dispatch can't pass for a second call.
        bytes.clear();
        routes.Dispatch(hide);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(kept, 2);
        EXPECT_EQ(routes.ReceiversOf(SM_HIDE), std::vector<std::string> { "kept" });
    }

    TEST(MessageRoutes, EmptyAndUnknownMessagesReachNobody)
    {
        TMessageRoutes routes;
        int heard = 0;
        routes.On<TSmNoFields>(SM_QUERYINFO, "any", [&heard](const TSmNoFields&) { ++heard; });
        // An empty message has no code byte to look up; the next one has a code without a
        // receiver. Both must return quietly.
        routes.Dispatch({});
        const uint8_t unknown[] = { 250, 1, 2 };
        routes.Dispatch(unknown);
        EXPECT_EQ(heard, 0);
    }

    TEST(MessageRoutesDeathTest, ARecordTypeTheCodeNeverDecodesToIsAMistake)
    {
        TMessageRoutes routes;
        // The statement runs in a child process, and its error output must contain "CodeReadsAs",
        // so a mismatched registration stops the program at On and not at the first message.
        EXPECT_DEATH(routes.On<TSmShow>(SM_HIDE, "wrong", [](const TSmShow&) {}), "CodeReadsAs");
    }

} // namespace
} // namespace kesto
