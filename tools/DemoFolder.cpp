// The demo game folder: settings, tables, texts, and the art and sounds of the other demo writers.
#include "tools/DemoFolder.h"

#include "net/ProtocolSettings.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "tools/DemoActors.h"
#include "tools/DemoEffects.h"
#include "tools/DemoFiles.h"
#include "tools/DemoPictures.h"
#include "tools/DemoSounds.h"
#include "tools/DemoWindows.h"
#include "tools/DemoWorld.h"
#include "tools/HelpWriter.h"
#include "tools/TableWriter.h"

#include <system_error>

namespace kesto {

namespace {

    // Texts are written here in UTF-8 and stored in Big5, as the client reads them.
    std::string ServerName() { return Utf8ToBig5("凱斯托示範"); }

    void WriteServerList(TDemoFiles& files)
    {
        std::vector<TServerLine> servers { { kDemoServerAddress, kDemoServerPort, Utf8ToBig5("示範區"),
            ServerName() } };
        files.EncodedText("line.brv", EncodeServerList(servers));
    }

    /// An INI file written through the settings class the client reads it with, from a fresh file.
    void WriteIni(TDemoFiles& files, const char* name,
        std::initializer_list<std::tuple<const char*, const char*, std::string>> values)
    {
        std::filesystem::path path = files.Prepare(name);
        std::error_code error;
        std::filesystem::remove(path, error);
        TIniFile ini(path);
        bool ok = true;
        for (const auto& [section, key, value] : values)
            ok = ini.WriteString(section, key, value) && ok;
        files.Written(name, ok);
    }

    void WriteSettings(TDemoFiles& files)
    {
        WriteIni(files, "ClientIni.ini",
            { { "FONT", "FontName", "Arial" }, { "SOUND", "BASEVOLUME", "-2000" },
                { "SOUND", "EFFECTVOLUME", "-1000" }, { "CLIENT", "NAMEOFLEND", ServerName() } });
        WriteIni(files, "page.ini",
            { { "HOMEPAGE", "REGIST", "http://127.0.0.1:3052/regist" },
                { "HOMEPAGE", "CHANGEPASSWORD", "http://127.0.0.1:3052/password" } });
    }

    /// The assistant's defaults: the values its page shows before a character has settings of its own.
    void WriteAssistantDefaults(TDemoFiles& files)
    {
        WriteIni(files, "config/DefCfg.ini",
            { { "EatDrug", "Energy", Utf8ToBig5("承氣湯") }, { "EatDrug", "InPower", Utf8ToBig5("湯藥") },
                { "EatDrug", "OutPower", Utf8ToBig5("丸藥") }, { "EatDrug", "Magic", Utf8ToBig5("丹藥") },
                { "EatDrug", "Life", Utf8ToBig5("生藥") }, { "EatDrug", "Life2", Utf8ToBig5("福寺草") },
                { "EatDrug", "EnergyPer", "20" }, { "EatDrug", "InPowerPer", "15" },
                { "EatDrug", "OutPowerPer", "15" }, { "EatDrug", "MagicPer", "15" },
                { "EatDrug", "LifePer", "75" }, { "EatDrug", "Life2Per", "30" },
                { "EatDrug", "EatDrug_CD", "1000" }, { "EatDrug", "EnergyON", "0" },
                { "EatDrug", "InPowerON", "0" }, { "EatDrug", "OutPowerON", "0" },
                { "EatDrug", "MagicON", "0" }, { "EatDrug", "LifeON", "1" }, { "EatDrug", "Life2ON", "0" },
                { "Shout", "CD", "6000" }, { "Shout", "ShoutLines", "" }, { "Pick", "PickLines", "" },
                { "Pick", "ON", "0" }, { "Pick", "MODE", "0" } });
    }

    /// Help pages in the client's mark-up: an index page linking to the others.
    void WriteHelp(TDemoFiles& files)
    {
        auto page = [](const char* name, const char* title, const char* text, const char* body) {
            return THelpPage { name,
                Utf8ToBig5(std::string("<help><title>") + title + "</title><text>" + text
                    + "</text><body>\r\n" + body
                    + "\r\n</body><command link=\"index\">目錄</command></help>") };
        };
        std::vector<THelpPage> pages {
            page("index", "凱斯托示範說明", "歡迎來到示範世界。點選下列主題。",
                "<a link=\"move\">移動\r\n<a link=\"chat\">聊天\r\n<a link=\"fight\">戰鬥"),
            page("move", "移動", "按住滑鼠右鍵朝游標方向行走。",
                "牆壁、樹木與水面無法通過。\r\n走進門內，屋頂會消失。"),
            page("chat", "聊天", "在下方輸入框輸入文字後按 Enter。", "所有連線的玩家都能看到你的話。"),
            page("fight", "戰鬥", "點選怪物即可攻擊。", "綠色史萊姆與蝙蝠在村外遊蕩。"),
        };
        auto help = EncodeHelpLibrary(pages, DefaultProtocolSettings().Alphabet);
        if (!help) {
            files.Written("ect/help.idx", false);
            return;
        }
        files.Bytes("ect/help.idx", help->Index);
        files.Bytes("ect/help.chp", help->Content);
    }

    /// Recipes: fields Job, Order (the category), Sex, ViewName, Grade (the worst grade rank that may make
    /// it: 9 a beginner, 1 a master) and four materials "name:count", keyed by the goods' view name; the
    /// tailor's goods come as a man's and a woman's record.
    void WriteRecipes(TDemoFiles& files)
    {
        // clang-format off
        std::vector<std::vector<std::string>> rows {
            { "Name",     "Job",    "Order", "Sex", "ViewName", "Grade", "Material1", "Material2", "Material3", "Material4" },
            { "男子布衣", "裁縫",   "弓服",  "男",  "布衣",     "9",     "布:4",      "線:2",      "",          "" },
            { "女子布衣", "裁縫",   "弓服",  "女",  "布衣",     "9",     "布:3",      "線:3",      "",          "" },
            { "男子獵裝", "裁縫",   "弓服",  "男",  "獵裝",     "5",     "皮革:3",    "布:2",      "線:2",      "" },
            { "女子獵裝", "裁縫",   "弓服",  "女",  "獵裝",     "5",     "皮革:2",    "布:3",      "線:2",      "" },
            { "男子皮甲", "裁縫",   "鎧甲",  "男",  "皮甲",     "7",     "皮革:5",    "線:3",      "",          "" },
            { "女子皮甲", "裁縫",   "鎧甲",  "女",  "皮甲",     "7",     "皮革:4",    "線:3",      "",          "" },
            { "木劍",     "鑄造師", "劍",    "",    "木劍",     "9",     "木材:3",    "",          "",          "" },
            { "鐵劍",     "鑄造師", "劍",    "",    "鐵劍",     "7",     "鐵礦:5",    "木材:1",    "",          "" },
            { "寶劍",     "鑄造師", "劍",    "",    "寶劍",     "3",     "鐵礦:10",   "寶石:1",    "木材:2",    "" },
            { "短刀",     "鑄造師", "刀",    "",    "短刀",     "9",     "鐵礦:2",    "木材:1",    "",          "" },
            { "大刀",     "鑄造師", "刀",    "",    "大刀",     "5",     "鐵礦:6",    "木材:2",    "",          "" },
            { "長槍",     "鑄造師", "槍",    "",    "長槍",     "7",     "鐵礦:3",    "木材:4",    "",          "" },
            { "鐵槌",     "鑄造師", "槌",    "",    "鐵槌",     "9",     "鐵礦:4",    "木材:2",    "",          "" },
        };
        // clang-format on
        std::vector<std::string> lines;
        for (const auto& row : rows) {
            std::vector<std::string> values;
            for (const std::string& value : row)
                values.push_back(Utf8ToBig5(value));
            lines.push_back(JoinRow(values));
        }
        files.Encoded("ect/manufacture.atd", EncodeRecordTable(lines));
    }

    void WriteTexts(TDemoFiles& files)
    {
        // The demo's string table relabels a few interface texts, which shows that the table is read.
        std::vector<TAnsString> strings { { Utf8ToBig5("與伺服器連接中斷"),
                                              Utf8ToBig5("與示範伺服器的連線中斷") },
            { Utf8ToBig5("男"), Utf8ToBig5("男俠") }, { Utf8ToBig5("女"), Utf8ToBig5("女俠") } };
        files.Encoded("nclKesto.acs", EncodeStringTable(strings));
        std::vector<std::string> villages { Utf8ToBig5("南村"), Utf8ToBig5("北村"), Utf8ToBig5("湖畔") };
        files.Text("ect/Village.txt", EncodeTextTable(villages));
        std::vector<std::string> guildArts { "Name,Kind,Level", Utf8ToBig5("劍法") + ",1,1",
            Utf8ToBig5("拳法") + ",2,1", Utf8ToBig5("刀法") + ",3,2" };
        files.Text("ect/Cdata.sdb", EncodeTextTable(guildArts));
    }

} // namespace

std::vector<std::string> WriteDemoFolder(const std::filesystem::path& dir)
{
    TDemoFiles files(dir);
    WriteServerList(files);
    WriteSettings(files);
    WriteTexts(files);
    WriteAssistantDefaults(files);
    WriteHelp(files);
    WriteRecipes(files);
    WriteDemoWindows(files);
    WriteDemoPictures(files);
    WriteDemoActors(files);
    WriteDemoEffects(files);
    WriteDemoWorld(files);
    WriteDemoSounds(files);
    return files.Failed();
}

} // namespace kesto
