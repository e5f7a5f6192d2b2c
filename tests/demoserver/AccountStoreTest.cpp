// The account file: round trip, limits, malformed files and failed writes.
#include "tools/demoserver/AccountStore.h"

#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    /// A fast hash: these tests are about the file, not the key derivation.
    TPasswordHash Hash(std::string_view password)
    {
        // VerifyPassword is given no iteration count, so the hash itself has to carry it.
        return HashPassword(password, TPasswordHash::kMinIterations);
    }

    TEST(AccountStore, ChangesAreWrittenAndReadBack)
    {
        test::TTempDir dir;
        // The file doesn't exist yet: Open must treat that as an empty store, not as an error.
        auto store = TAccountStore::Open(dir.Path() / "accounts.txt");
        ASSERT_TRUE(store);
        ASSERT_EQ(store.Value().CreateAccount("alice", Hash("secret")), TStoreResult::Done);
        // Account names match regardless of case, so "Alice" collides with "alice", and "ALICE"
        // below reaches the same account.
        ASSERT_EQ(store.Value().CreateAccount("Alice", Hash("other")), TStoreResult::NameTaken);
        ASSERT_EQ(store.Value().AddCharacter("ALICE", { "Hero", 1, "Village" }), TStoreResult::Done);
        ASSERT_EQ(store.Value().AddCharacter("alice", { "Mage", 0, "" }), TStoreResult::Done);
        // Character names ignore case as well: "hero" removes "Hero", which is why the second
        // attempt finds nothing.
        ASSERT_EQ(store.Value().DeleteCharacter("alice", "hero"), TStoreResult::Done);
        ASSERT_EQ(store.Value().DeleteCharacter("alice", "Hero"), TStoreResult::NotFound);
        ASSERT_EQ(store.Value().AddCharacter("nobody", { "Rogue", 0, "" }), TStoreResult::NotFound);

        // There is no save call: a second store on the same path sees just what the changes
        // themselves wrote.
        auto reread = TAccountStore::Open(dir.Path() / "accounts.txt");
        ASSERT_TRUE(reread) << reread.Error();
        ASSERT_EQ(reread.Value().Count(), 1u);
        // Compares the whole account, which now holds only Mage. Her empty last field checks that
        // an empty value survives the round trip.
        EXPECT_EQ(*reread.Value().Find("alice"), *store.Value().Find("alice"));
        // The refused second CreateAccount must not have replaced the first password with "other".
        EXPECT_TRUE(VerifyPassword(reread.Value().Find("alice")->Password, "secret"));
    }

    TEST(AccountStore, APasswordChangeIsWrittenAndReadBack)
    {
        test::TTempDir dir;
        auto store = TAccountStore::Open(dir.Path() / "accounts.txt").Value();
        ASSERT_EQ(store.CreateAccount("alice", Hash("secret")), TStoreResult::Done);
        ASSERT_EQ(store.AddCharacter("alice", { "Hero", 1, "Village" }), TStoreResult::Done);
        // The change is requested in another case than the account was created in, and must still
        // reach it.
        EXPECT_EQ(store.ChangePassword("ALICE", Hash("changed")), TStoreResult::Done);
        EXPECT_EQ(store.ChangePassword("nobody", Hash("changed")), TStoreResult::NotFound);
        auto reread = TAccountStore::Open(dir.Path() / "accounts.txt").Value();
        const TAccount* alice = reread.Find("alice");
        ASSERT_NE(alice, nullptr);
        EXPECT_TRUE(VerifyPassword(alice->Password, "changed"));
        // Checking the new password alone would miss a store that still accepted the old one.
        EXPECT_FALSE(VerifyPassword(alice->Password, "secret"));
        EXPECT_EQ(alice->Characters.size(), 1u) << "the characters stay";
    }

    TEST(AccountStore, AnAccountHoldsAtMostSixCharacters)
    {
        test::TTempDir dir;
        auto store = TAccountStore::Open(dir.Path() / "accounts.txt").Value();
        ASSERT_EQ(store.CreateAccount("alice", Hash("secret")), TStoreResult::Done);
        // The names Hero0, Hero1 and so on are distinct, so no addition can be refused as a
        // duplicate.
        for (size_t i = 0; i < TAccountStore::kMaxCharacters; ++i)
            ASSERT_EQ(store.AddCharacter("alice", { "Hero" + std::to_string(i), 0, "" }), TStoreResult::Done);
        // The name is new and the account exists, which leaves the limit as the reason for the
        // refusal.
        EXPECT_EQ(store.AddCharacter("alice", { "OneMore", 0, "" }), TStoreResult::Full);
    }

    TEST(AccountStore, AFailedWriteChangesNothing)
    {
        test::TTempDir dir;
        // The folder is never created. Opening still succeeds, because a missing file counts as
        // empty; the trouble shows only at the first write.
        auto store = TAccountStore::Open(dir.Path() / "missing-folder" / "accounts.txt").Value();
        EXPECT_EQ(store.CreateAccount("alice", Hash("secret")), TStoreResult::WriteFailed);
        // Memory must stay in step with the file: an account that couldn't be written must not be
        // found either.
        EXPECT_EQ(store.Find("alice"), nullptr);
    }

    // One row of the table below. The word HASH in Text stands for a valid password hash, filled
    // in when the test runs.
    struct TBadFile {
        std::string Name;
        std::string Text;
    };

    struct MalformedFile : testing::TestWithParam<TBadFile> { };

    TEST_P(MalformedFile, IsRefusedWholeSoItIsNeverOverwritten)
    {
        test::TTempDir dir;
        std::string hash = PasswordHashText(Hash("secret"));
        std::string text = GetParam().Text;
        // A real hash goes in so that the row fails for its intended fault and not for a bad hash.
        // Rows without the word are written as they stand; 4 is its length.
        if (auto at = text.find("HASH"); at != std::string::npos)
            text.replace(at, 4, hash);
        dir.Write("accounts.txt", text);
        auto store = TAccountStore::Open(dir.Path() / "accounts.txt");
        // A refused file yields no store, so there is nothing through which a later change could
        // write over it.
        EXPECT_FALSE(store);
    }

    // Each row breaks one rule and is otherwise well formed, so keep a new row to a single fault.
    // BadSex uses 2, for instance, because the tests above store 0 and 1 without complaint.
    INSTANTIATE_TEST_SUITE_P(AccountStore, MalformedFile,
        testing::Values(TBadFile { "WrongHeader", "accounts\naccount\talice\tHASH\n" },
            TBadFile { "CharacterBeforeAccount", "kesto-demo-accounts 1\ncharacter\tHero\t0\tV\n" },
            TBadFile { "BadHash", "kesto-demo-accounts 1\naccount\talice\tplain-password\n" },
            TBadFile { "BadSex", "kesto-demo-accounts 1\naccount\talice\tHASH\ncharacter\tHero\t2\tV\n" },
            TBadFile { "NameWithColon", "kesto-demo-accounts 1\naccount\ta:b\tHASH\n" },
            TBadFile { "UnknownTag", "kesto-demo-accounts 1\nguild\tKnights\n" }),
        test::RowName {});

} // namespace
} // namespace kesto
