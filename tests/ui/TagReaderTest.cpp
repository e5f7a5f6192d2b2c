// The page mark-up: tokens, attributes, the tag stack and the body, under the help window's rules and
// under the NPC window's.
#include "ui/TagReader.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kesto {
namespace {

    /// Writes every event as one line. `Help` reads bodies and tag names by their beginning (the help
    /// window's rules), else names are exact and a body is an ordinary tag (the NPC window's).
    class TRecordingRules final : public ITagRules {
    public:
        explicit TRecordingRules(bool help)
            : FHelp(help)
        {
        }

        // The return value steers the reader. An image answers Skip, so nothing goes on the stack
        // for it and no closing event follows; a tag answered with Push comes back later as the
        // `opening` of a CloseTag call. Only the help rules answer Body, which makes the reader
        // hand over the lines through BodyLines.
        TOpen OpenTag(const TPageTag& tag) override
        {
            if (tag.Is("image")) {
                Events.push_back("image " + tag.Attribute("name") + "/" + tag.Attribute("value"));
                return TOpen::Skip;
            }
            Events.push_back("open " + tag.Name);
            return FHelp && tag.Is("body") ? TOpen::Body : TOpen::Push;
        }
        // `name` comes from the closing tag and `opening` is the stack entry it took off, and the
        // two may differ: "<q>x</other>" gives "close other [x]". The kind is therefore judged by
        // the closing name, while the send attribute can only come from the opening tag.
        void CloseTag(std::string_view name, const TPageTag& opening, const std::string& text) override
        {
            // Wraps the bare name in a tag without attributes, so that it is compared by the same
            // Is and Begins as an opening tag.
            TPageTag closing { std::string(name), {} };
            bool title = FHelp ? closing.Begins("title") : closing.Is("title");
            bool command = FHelp ? closing.Begins("command") : closing.Is("command");
            std::string kind = title ? "title" : command ? "command" : "close";
            // Written for a command even when the attribute is missing, so "<command>C</command>"
            // is expected as "command command [C] send=" with nothing behind the sign.
            std::string send = command ? " send=" + opening.Attribute("send") : "";
            Events.push_back(kind + " " + std::string(name) + " [" + text + "]" + send);
        }
        // The brackets make kept spaces visible: the body "\r\n<a link="move">Move\r\n plain \r\n"
        // gives "[<a link="move">Move]" and "[ plain ]", and no event for the line breaks at its
        // two ends.
        void BodyLines(std::vector<std::string> lines) override
        {
            for (const std::string& line : lines)
                Events.push_back("line [" + line + "]");
        }

        // In the order of the calls. The test compares the whole list, so a missing, an additional
        // or a swapped call fails it.
        std::vector<std::string> Events;

    private:
        bool FHelp;
    };

    struct TPageCase {
        std::string Name;
        bool Help;
        std::string Source;
        std::vector<std::string> Events;

        friend void PrintTo(const TPageCase& row, std::ostream* out) { *out << row.Name; }
    };

    class TagReaderPage : public ::testing::TestWithParam<TPageCase> { };

    TEST_P(TagReaderPage, GivesTheRulesTheseEvents)
    {
        TRecordingRules rules(GetParam().Help);
        TTagReader(rules).Read(GetParam().Source);
        EXPECT_EQ(rules.Events, GetParam().Events);
    }

    // Two rules explain most rows. Reading ends when the stack is empty after a tag or at a text:
    // "<a>x</a><b>y</b>" never reaches b. An opening tag drops the text gathered so far but a
    // closing tag leaves it: in "<p>lost<q>kept</q></p>" both q and p close with "kept". Where
    // </a> ends a help body, the following </body> takes the entry of help, so </help> gives no
    // event.
    INSTANTIATE_TEST_SUITE_P(Pages, TagReaderPage,
        ::testing::Values(
            TPageCase { "TextFirstStopsAtOnce", true, "hello<help><title>x</title></help>", {} },
            TPageCase {
                "ImageFirstStopsAfterIt", false, "<image name=a value=1><npc></npc>", { "image a/1" } },
            TPageCase { "StopsWhenTheStackEmpties", true, "<a>x</a><b>y</b>", { "open a", "close a [x]" } },
            TPageCase { "TextOutsideABodyIsTrimmedAndReplaced", true, "<p> one <q></q>  two </p>",
                { "open p", "open q", "close q []", "close p [two]" } },
            TPageCase { "AnOpeningTagDiscardsTheText", true, "<p>lost<q>kept</q></p>",
                { "open p", "open q", "close q [kept]", "close p [kept]" } },
            TPageCase { "EveryClosingTagPopsOneEntryWhateverItsName", true, "<p><q>x</other>y</p>z",
                { "open p", "open q", "close other [x]", "close p [y]" } },
            TPageCase { "HelpNamesAreComparedByTheirBeginningWithoutCase", true,
                "<HELP><Title2>T</TITLE2><commandX send=\"bye now\">Go</CommandX></help>",
                { "open HELP", "open Title2", "title TITLE2 [T]", "open commandX",
                    "command CommandX [Go] send=bye now", "close help [Go]" } },
            TPageCase { "NpcNamesMustBeExact", false, "<npc><title2>T</title2><Title>U</Title></npc>",
                { "open npc", "open title2", "close title2 [T]", "open Title", "title Title [U]",
                    "close npc [U]" } },
            TPageCase { "NpcImageIsNotPushedAndCommandsSend", false,
                "<npc><image name='sp one' value=7><command send=buy>Buy</command></npc>",
                { "open npc", "image sp one/7", "open command", "command command [Buy] send=buy",
                    "close npc [Buy]" } },
            TPageCase { "HelpBodyKeepsTextAndOpeningTagsUntilAClosingTag", true,
                "<help><body>\r\n<a link=\"move\">Move\r\n plain \r\n</body><command>C</command></help>",
                { "open help", "open body", "line [<a link=\"move\">Move]", "line [ plain ]", "open command",
                    "command command [C] send=", "close help [C]" } },
            TPageCase { "AClosingTagInsideTheBodyEndsIt", true,
                "<help><body><a link=x>A</a>\r\nB</body></help>",
                { "open help", "open body", "line [<a link=x>A]", "close body [B]" } },
            TPageCase { "NpcBodyIsAnOrdinaryTag", false, "<npc><body><a>A</a></body></npc>",
                { "open npc", "open body", "open a", "close a [A]", "close body [A]", "close npc [A]" } },
            TPageCase { "ATagWithoutItsEndEndsTheSource", true, "<help><title>T</title><command send=x",
                { "open help", "open title", "title title [T]" } }),
        test::RowName {});

    // `Tag` is the text between the angle brackets, beginning with the tag's name. `Value` is
    // empty both for an attribute that is missing and for one that has no usable value.
    struct TAttributeCase {
        std::string Name;
        std::string Tag;
        std::string Attribute;
        std::string Value;

        friend void PrintTo(const TAttributeCase& row, std::ostream* out) { *out << row.Name; }
    };

    class TagAttribute : public ::testing::TestWithParam<TAttributeCase> { };

    TEST_P(TagAttribute, HasThisValue)
    {
        TPageTag tag { "a", GetParam().Tag };
        EXPECT_EQ(tag.Attribute(GetParam().Attribute), GetParam().Value);
    }

    // An unquoted value ends at the first space, so "link= send=y" gives an empty link and does
    // not run on into send. A quoted value needs the same quote at its end: 'it"s' keeps the
    // double quote inside, and an unclosed quote gives nothing instead of the rest of the tag.
    INSTANTIATE_TEST_SUITE_P(Values, TagAttribute,
        ::testing::Values(TAttributeCase { "SingleQuotesKeepSpaces", "a name='value with spaces' x=1", "name",
                              "value with spaces" },
            TAttributeCase { "DoubleQuotesKeepSpaces", "a send=\"buy two\"", "send", "buy two" },
            TAttributeCase { "UnquotedEndsAtTheFirstSpace", "a name=value with spaces", "name", "value" },
            TAttributeCase { "UnquotedRunsToTheEndOfTheTag", "a value=12", "value", "12" },
            TAttributeCase { "AMissingClosingQuoteGivesNothing", "a name='open", "name", "" },
            TAttributeCase { "TheOtherQuoteDoesNotClose", "a name='it\"s' b", "name", "it\"s" },
            TAttributeCase { "AMissingAttributeGivesNothing", "a link=x", "send", "" },
            TAttributeCase { "TheNameNeedsASpaceBeforeIt", "a xlink=x", "link", "" },
            TAttributeCase { "AnEmptyValue", "a link= send=y", "link", "" }),
        test::RowName {});

    // The lines of a help body keep their opening tags as text, as in "<a link="move">Move", and
    // this function turns such a beginning back into a tag. It gives nothing when text stands
    // before the tag, when the tag is a closing one or when its ">" is missing.
    TEST(TagReader, FindsTheLeadingOpeningTagOfALine)
    {
        std::optional<TPageTag> tag = LeadingOpenTag("<a link=\"move\">Move</a>");
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->Name, "a");
        EXPECT_EQ(tag->Attribute("link"), "move");
        EXPECT_FALSE(LeadingOpenTag("text <a link=x>"));
        EXPECT_FALSE(LeadingOpenTag("</a>"));
        EXPECT_FALSE(LeadingOpenTag("<a link=x"));
    }

} // namespace
} // namespace kesto
