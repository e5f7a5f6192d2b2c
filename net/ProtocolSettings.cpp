// Built-in protocol settings and the reader of their override file.
#include "net/ProtocolSettings.h"
#include "platform/StrUtils.h"

#include "platform/IniFile.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace kesto {

namespace {

    // Supplies the wire alphabet and check table, either built in or overridden by protocol.ini.
    // LoadProtocolSettings finds the file and lets ReadProtocolSettings parse it, which takes the
    // alphabet from a literal text or from four generator numbers, and the table from a list of
    // hex values. Parse errors travel up as results, and the loader turns them into one report and
    // the built-in settings. A part that the file leaves out keeps its built-in value.
    constexpr std::string_view kSection = "Protocol";
    // ReadGenerator fills its values by index in this order and passes them on by position, so the
    // order must match the members of TGeneratorConstants.
    constexpr std::string_view kGeneratorKeys[] = { "Multiplier", "Increment", "Modulus", "Seed" };
    /// How much of a bad value a report repeats.
    constexpr size_t kQuotedValue = 16;

    // The built-in generator: small enough that state * multiplier + increment never leaves the
    // non-negative 32-bit range, so every step gives a valid list index.
    constexpr TGeneratorConstants kDefaultGenerator {
        .Multiplier = 75, .Increment = 74, .Modulus = 65537, .Seed = 20261
    };

    // The built-in check table: 256 distinct values from an integer mixing function, not from a CRC
    // polynomial.
    // clang-format off
    constexpr TCheckTable kDefaultCheckTable {
        0x6E0FB4CFu, 0x70714B21u, 0x8C2A621Fu, 0x7710B579u, 0xD6850D0Cu, 0xAD397369u, 0x7A3CED8Fu, 0x87A637A4u,
        0x9751185Eu, 0x0CD1D29Cu, 0x61A89A48u, 0x289BD260u, 0x8067A219u, 0xA510618Du, 0xB8A5981Du, 0xD23E1F40u,
        0xA5863845u, 0x768572DEu, 0x4518EDCFu, 0xBA24412Du, 0xD1D2D331u, 0xDC93F02Bu, 0x9CA7B07Au, 0xC23C8EBEu,
        0x9D7D9434u, 0x6A5B8E20u, 0x92FFD144u, 0xA03692C2u, 0xDCE5FB2Fu, 0xAC6C185Eu, 0xFEB6C83Du, 0x846DB848u,
        0xE9A1071Fu, 0xFB941E79u, 0xF9988B7Du, 0x59B1009Fu, 0x3D748E9Du, 0x8D6E1494u, 0x3309B6AAu, 0xE3A07A46u,
        0xAE3A23ACu, 0xBECFDA15u, 0x2EEA076Bu, 0xFC3218D5u, 0x8C648578u, 0xA1E5B6EBu, 0x86BB5BC3u, 0xA21B349Bu,
        0x4CD7C86Fu, 0x5602A794u, 0x059539B0u, 0xD3000D89u, 0x15745320u, 0xC98E3478u, 0x872CAB5Au, 0x4E34ADEDu,
        0x9F3E6E5Cu, 0x1EC469CEu, 0x94D6137Du, 0xE7AB4577u, 0x2571496Bu, 0x9F8D6064u, 0x83F4E1FCu, 0x590F3B97u,
        0xFA4C3DA3u, 0x238C1F63u, 0xF95E4278u, 0x16509C7Au, 0x372B435Bu, 0xE5DADD88u, 0xABFF2F36u, 0x68009D8Au,
        0xC65494DBu, 0x8E6DEF93u, 0x0C377F2Fu, 0xDF2C988Au, 0x9FC70D09u, 0x013BB2A3u, 0x4CF850F8u, 0x5FC4C965u,
        0x378D6F6Bu, 0xDE4AA41Du, 0xF4627C63u, 0x2AE7E1ECu, 0xC36949F4u, 0x6C6A9045u, 0x84860C9Au, 0x57D54840u,
        0x7BE677A8u, 0x09491494u, 0x01561E31u, 0xA6A21A40u, 0x5A17C0EDu, 0x7A7C5119u, 0x36727F35u, 0xD0865DCCu,
        0x0A3F54CAu, 0xE64F0DBEu, 0xA56C31F2u, 0x211AAEE5u, 0x183B4591u, 0x6E857CB3u, 0xD603528Du, 0x40973261u,
        0x0B974C97u, 0x6312A35Bu, 0x9371AF31u, 0xC2D4F608u, 0xA60722AAu, 0x4848CB60u, 0x8BFD510Fu, 0xE6F3F06Eu,
        0x03FBA6A7u, 0xE0BC1D1Bu, 0xEC929498u, 0xA897B2BFu, 0xB3182A3Eu, 0x9F44AAF9u, 0x4FA0F7BDu, 0xE3115CC7u,
        0x0D213689u, 0xA0C17E12u, 0xB850ABD4u, 0x2B8EC9AAu, 0xE33E01DBu, 0x618B8542u, 0x2B77BF6Bu, 0xEE03E52Bu,
        0xDED58FCCu, 0xC0EC9CEEu, 0xD3BEA6F2u, 0x60217305u, 0x8A7F47A8u, 0x01BE4B35u, 0x0BC34E09u, 0x55DC5833u,
        0x30D88BDFu, 0x570D5D92u, 0x7BF463E9u, 0x4C84387Du, 0xEE26FA64u, 0x76E02616u, 0xCDD5D781u, 0xC439CB54u,
        0x78B01D76u, 0xFDF50938u, 0xB80FA7A9u, 0xE864BB6Cu, 0xC9AD53E8u, 0x3A5140BCu, 0x737D2870u, 0x9261E1AFu,
        0xE3AF2512u, 0xF8273677u, 0x41A8A2F1u, 0x3E9634BFu, 0x7C24A018u, 0xE0C0EFAAu, 0xF39E966Eu, 0x6A7BA2CAu,
        0x7D162309u, 0x3F783C1Cu, 0xEC61C516u, 0x189CA7CAu, 0x97257BDDu, 0x758F026Cu, 0x71D97527u, 0x8171E351u,
        0x03B21FE1u, 0x62C028EEu, 0x5797B2E9u, 0x65115E9Au, 0x76D0C8F4u, 0x22E77BBCu, 0xAB2D2857u, 0xC5EA8233u,
        0xDA2F1A76u, 0x3F6B6107u, 0xAACE07C4u, 0xC4481F9Cu, 0x755BC2BDu, 0x44A0DA10u, 0xE62D6893u, 0x224C86DBu,
        0x189CADB7u, 0xEC27A12Fu, 0x8A3932FFu, 0x26FB6AE2u, 0xD673AD81u, 0x52DB5B04u, 0xAEE34FEEu, 0xFAFD9C24u,
        0x7F25612Au, 0x86A35A52u, 0xD2D39F74u, 0x4E189DFBu, 0x99AD3244u, 0x4948B5B2u, 0xDBB0F232u, 0x33A7E22Bu,
        0x47DD61F4u, 0xF31BE60Fu, 0x09B2CD85u, 0x8F6F7D7Du, 0xCCC838FCu, 0x40D08629u, 0xE158EFADu, 0x4424D4C2u,
        0x480B759Au, 0x28B74808u, 0x44C088D7u, 0xCB150630u, 0xD6EDFEB8u, 0x1FACABE0u, 0xC309688Du, 0x8340D16Cu,
        0xBB029112u, 0xAAF8791Cu, 0xAD27DC68u, 0x1907DC4Du, 0x68456889u, 0x87087F4Bu, 0xC9B9A505u, 0x883F6CDDu,
        0x726F147Eu, 0x6FE3E3EEu, 0xBC588637u, 0x92C774AFu, 0xD694C669u, 0x3F4ECFE3u, 0x4E6292CBu, 0xEC873B8Cu,
        0x3BBA3549u, 0x12FC2B80u, 0x6A356F33u, 0xEF0BAF63u, 0x2C09226Eu, 0xEB850633u, 0xBE918106u, 0x34938D11u,
        0x44FA47B2u, 0x2E3868B0u, 0xAF9EF1C5u, 0x035D629Au, 0x5C1CD7DDu, 0xAEF3E01Cu, 0x5DC704ABu, 0xFDC689C2u,
        0xF31B00FEu, 0x7268CB0Cu, 0x7EC58194u, 0xC561277Eu, 0xE29168B7u, 0x6C88A5C6u, 0x515D4F1Eu, 0xDC769736u,
    };
    // clang-format on

    constexpr std::string_view kSpaceOrTab = " \t";

    // Accepts a whole decimal number with an optional minus sign: " -42 " gives -42, while "+42",
    // "4 2" and 2147483648 fail.
    std::optional<int32_t> ParseInt32(std::string_view text)
    {
        text = Trim(text, kSpaceOrTab);
        int32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
        // The end check rejects trailing characters, which from_chars would leave unread without
        // an error.
        if (text.empty() || error != std::errc {} || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    std::optional<uint32_t> ParseHex32(std::string_view text)
    {
        // from_chars does not take a "0x" prefix itself. A bare "0x" is not stripped, parses as 0
        // up to the "x" and is then rejected by the end check.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            text.remove_prefix(2);
        uint32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (text.empty() || error != std::errc {} || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    // Reads exactly 256 hex values separated by commas, spaces or tabs. For "0x10, 20" the first
    // value spans positions 0 to 4 and gives 16, the second spans 6 to 8 and gives 32.
    TResult<TCheckTable> ParseCheckTable(std::string_view text)
    {
        TCheckTable table {};
        size_t count = 0;
        size_t pos = 0;
        while (pos < text.size()) {
            // A run of separators counts as one, so "1,,2" holds two values and no empty one.
            size_t start = text.find_first_not_of(", \t", pos);
            if (start == std::string_view::npos)
                break;
            // The last value has no separator after it; the min turns npos into the end of the
            // text.
            size_t end = std::min(text.find_first_of(", \t", start), text.size());
            auto value = ParseHex32(text.substr(start, end - start));
            if (!value)
                return TError { "CheckTable holds \""
                    + std::string(text.substr(start, std::min(end - start, kQuotedValue)))
                    + "\", not a hexadecimal 32-bit value" };
            // Checked before the store, so a 257th value cannot write past the table.
            if (count == table.size())
                return TError { "CheckTable holds more than 256 values" };
            table[count++] = *value;
            pos = end;
        }
        // A short list is refused rather than filled up with zeros; text without values is
        // reported as 0 values.
        if (count != table.size())
            return TError { "CheckTable holds " + std::to_string(count) + " values, not 256" };
        return table;
    }

    // All four keys are required, and the first missing or malformed one in key order is the one
    // reported. Whether the numbers form a usable alphabet is left to FromGenerator, whose error
    // is passed on.
    TResult<TWireAlphabet> ReadGenerator(TIniFile& ini)
    {
        int32_t values[4] {};
        for (int i = 0; i < 4; ++i) {
            if (!ini.ValueExists(kSection, kGeneratorKeys[i]))
                return TError { "the generator needs Multiplier, Increment, Modulus and Seed; "
                    + std::string(kGeneratorKeys[i]) + " is missing" };
            auto value = ParseInt32(ini.ReadString(kSection, kGeneratorKeys[i], ""));
            if (!value)
                return TError { std::string(kGeneratorKeys[i]) + " is not a signed 32-bit decimal number" };
            values[i] = *value;
        }
        return TWireAlphabet::FromGenerator({ values[0], values[1], values[2], values[3] });
    }

    // A single key is enough to choose the generator form, so a partly filled generator is
    // reported by ReadGenerator instead of being ignored.
    bool HasGeneratorKey(TIniFile& ini)
    {
        for (std::string_view key : kGeneratorKeys)
            if (ini.ValueExists(kSection, key))
                return true;
        return false;
    }

    TResult<TWireAlphabet> ReadAlphabet(TIniFile& ini)
    {
        bool hasText = ini.ValueExists(kSection, "Alphabet");
        bool hasGenerator = HasGeneratorKey(ini);
        // Neither form takes precedence: giving both is an error, even when the generator keys are
        // incomplete.
        if (hasText && hasGenerator)
            return TError { "Alphabet and the generator keys are both given" };
        if (hasText)
            return TWireAlphabet::FromText(Trim(ini.ReadString(kSection, "Alphabet", ""), kSpaceOrTab));
        if (hasGenerator)
            return ReadGenerator(ini);
        // Without either form the alphabet stays built in, which lets a file override the check
        // table alone.
        return DefaultProtocolSettings().Alphabet;
    }

} // namespace

const TProtocolSettings& DefaultProtocolSettings()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // static objects are destroyed at exit. With the built-in constants, a state of at most 65536
    // gives 65536 * 75 + 74 = 4915274 before the modulus, far below the 32-bit limit.
    static const TProtocolSettings settings {
        .Alphabet = TWireAlphabet::FromGenerator(kDefaultGenerator).Value(),
        .CheckTable = kDefaultCheckTable,
    };
    return settings;
}

TResult<TProtocolSettings> ReadProtocolSettings(TIniFile& ini)
{
    auto alphabet = ReadAlphabet(ini);
    if (!alphabet)
        return TError { alphabet.Error() };
    // Starts from the built-in table, which is replaced only when the key exists and its whole
    // list parses.
    TProtocolSettings settings { .Alphabet = alphabet.Value(), .CheckTable = kDefaultCheckTable };
    if (ini.ValueExists(kSection, "CheckTable")) {
        auto table = ParseCheckTable(ini.ReadString(kSection, "CheckTable", ""));
        if (!table)
            return TError { table.Error() };
        settings.CheckTable = table.Value();
    }
    return settings;
}

// The file counts as a whole: an error in the check table also discards a valid alphabet, so the
// result never mixes a faulty file's values with built-in ones. A file that is not there is normal
// and gives no report.
TProtocolSettings LoadProtocolSettings(
    TPathResolver& resolver, const std::function<void(std::string_view)>& report)
{
    auto path = resolver.Find("protocol.ini");
    // The error_code overload keeps is_regular_file from throwing; on an error it returns false,
    // which leads to the built-in settings.
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error))
        return DefaultProtocolSettings();
    TIniFile ini(*path);
    auto settings = ReadProtocolSettings(ini);
    if (settings)
        return settings.Value();
    // The callback may be empty, and calling an empty std::function would throw.
    if (report)
        report("protocol.ini: " + settings.Error() + "; the built-in protocol settings stay");
    return DefaultProtocolSettings();
}

} // namespace kesto
