// The demo game folder: settings, tables, texts, and the art and sounds of the other demo writers.
#include "tools/DemoFolder.h"

#include "forms/IniFile.h"
#include "platform/Big5.h"
#include "tools/DemoActors.h"
#include "tools/DemoEffects.h"
#include "tools/DemoFiles.h"
#include "tools/DemoPictures.h"
#include "tools/DemoSounds.h"
#include "tools/DemoWorld.h"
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
    WriteDemoPictures(files);
    WriteDemoActors(files);
    WriteDemoEffects(files);
    WriteDemoWorld(files);
    WriteDemoSounds(files);
    return files.Failed();
}

} // namespace kesto
