// The routing table of a running client: for every server code, who hears it, in the order they hear it.
#include "net/Connection.h"
#include "net/uMessages.h"
#include "tests/host/ClientRig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kesto {
namespace {

    // The order of Receivers is part of what is checked: the same names in another order fail the
    // test. A code that should reach nobody needs no row.
    struct TRoute {
        uint8_t Code;
        std::vector<std::string> Receivers;
    };

    // clang-format off
    /// Logon-phase codes, then the main window, the bottom bar and the character window, then the server
    /// dialogs; the connection answers SM_CHECK first and switches on SM_RECONNECT itself.
    const TRoute kRoutes[] = {
        { SM_SHOWWINDOW,        { "FrmLogOn", "FrmSelChar" } },
        { SM_LOGONMESSAGE,      { "FrmLogOn", "FrmSelChar" } },
        { SM_CHARLIST,          { "FrmSelChar" } },
        { SM_SAY,               { "FrmM" } },
        { SM_ATTRIBBASE,        { "FrmBottom", "FrmAttrib" } },
        { SM_HAVEITEM,          { "FrmAttrib" } },
        { SM_HAVEMAGIC,         { "FrmAttrib" } },
        { SM_SLOTTEXT,          { "FrmAttrib" } },
        { SM_NEWMAP,            { "FrmM" } },
        { SM_SHOW,              { "FrmM" } },
        { SM_HIDE,              { "FrmM" } },
        { SM_SAYUSER,           { "FrmM" } },
        { SM_MOVE,              { "FrmM" } },
        { SM_TURN,              { "FrmM" } },
        { SM_SETPOSITION,       { "FrmM" } },
        { SM_CHANGEFEATURE,     { "FrmM" } },
        { SM_ACTION,            { "FrmM" } },
        { SM_ATTRIBVALUES,      { "FrmAttrib" } },
        { SM_ATTRIBLIFE,        { "FrmBottom" } },
        { SM_USEDMAGIC,         { "FrmM" } },
        { SM_STRUCTED,          { "FrmM" } },
        { SM_SHOWITEM,          { "FrmM" } },
        { SM_HIDEITEM,          { "FrmM" } },
        { SM_USEDMAGICNAMES,    { "FrmBottom" } },
        { SM_MOVINGMAGIC,       { "FrmM" } },
        { SM_HAVEMAGIC2,        { "FrmAttrib" } },
        { SM_SAYBUBBLE,         { "FrmM" } },
        { SM_ATTACKLOCK,        { "FrmM" } },
        { SM_WEATHER,           { "FrmM" } },
        { SM_SOUNDBASE,         { "FrmM" } },
        { SM_SOUNDEFFECT,       { "FrmM" } },
        { SM_HIDEEXCHANGE,      { "FrmM" } },
        { SM_CHANGENAME,        { "FrmM" } },
        { SM_SHOWDYNAMICOBJECT, { "FrmM" } },
        { SM_HIDEDYNAMICOBJECT, { "FrmM" } },
        { SM_CHANGESTATE,       { "FrmM" } },
        { SM_CHECKMAPFILE,      { "FrmM" } },
        { SM_BATTLE1,           { "FrmM" } },
        { SM_BATTLE2,           { "FrmM" } },
        { SM_HIDESPECIALWINDOW, { "FrmM" } },
        { SM_CHECK,             { "Connection", "FrmAttrib" } },
        { SM_BATTLE3,           { "FrmM" } },
        { SM_FUNCTIONKEYS,      { "FrmM" } },
        { SM_HAVEMAGIC3,        { "FrmAttrib" } },
        { SM_ENERGY,            { "FrmM" } },
        { SM_SETPOSITION2,      { "FrmM" } },
        { SM_QUERYINFO,         { "FrmM" } },
        { SM_HAVEMAGIC4,        { "FrmAttrib" } },
        { SM_SCREENCAPTURE,     { "FrmM" } },
        { SM_WHISPER,           { "FrmBottom" } },
        { SM_NOTICE,            { "FrmM" } },
        { SM_HAVEMAGIC5,        { "FrmAttrib" } },
        { SM_MAGICPOINT,        { "FrmAttrib" } },
        { SM_EFFECT,            { "FrmM" } },
        { SM_SELFSTATE,         { "FrmM" } },
        { SM_SHAKE,             { "FrmM" } },
        { SM_BATTLE4,           { "FrmM" } },
        { SM_MAPLABELS,         { "FrmM" } },
        { SM_GUILDENERGY,       { "FrmM" } },
        { SM_FORCECLOSE,        { "FrmLogOn" } },
        { SM_RECONNECT,         { "Connection" } },
        { SM_CHANGESERVER,      { "FrmLogOn", "FrmSelChar" } },
        { SM_VERSIONERROR,      { "FrmLogOn" } },
        { SM_SHOWSPECIALWINDOW, { "FrmbatList", "FrmcMessageBox" } },
        { SM_PASSWORDWINDOW,    { "FrmPassEtc" } },
        { SM_SKILL1,            { "frmSkill" } },
        { SM_SKILL2,            { "frmSkill" } },
        { SM_SKILL3,            { "frmSkill" } },
        { SM_CONFIRM1,          { "frmConfirmDialog" } },
        { SM_CONFIRM2,          { "frmConfirmDialog" } },
        { SM_CONFIRM3,          { "frmConfirmDialog" } },
        { SM_CONFIRM4,          { "frmConfirmDialog" } },
        { SM_CONFIRM5,          { "frmConfirmDialog" } },
        { SM_CONFIRM6,          { "frmConfirmDialog" } },
        { SM_CONFIRM7,          { "frmConfirmDialog" } },
        { SM_CONFIRM8,          { "frmConfirmDialog" } },
        { SM_INPUT1,            { "frmInputDialog" } },
        { SM_INPUT2,            { "frmInputDialog" } },
        { SM_INPUT3,            { "frmInputDialog" } },
        { SM_HELP,              { "frmHelp" } },
        { SM_NPCTRADE1,         { "frmNPCTrade" } },
        { SM_NPCTRADE2,         { "frmNPCTrade" } },
        { SM_NPCTRADE3,         { "frmNPCTrade" } },
        { SM_NPCTRADE4,         { "frmNPCTrade" } },
        { SM_TEAMMEMBER,        { "frmTeamMember" } },
        { SM_GUILDINFO,         { "frmGuildInfo" } },
    };
    // clang-format on

    TEST(MessageRouting, EveryCodeReachesItsReceiversInTheirOrder)
    {
        // The routes are read from a client that has really started, not from a table built for
        // the test. If the start fails, the ASSERT ends the test before the routes are looked at.
        test::TClientRig rig;
        ASSERT_TRUE(rig.Start());
        // Keyed by int to match the loop counter below. Should two rows of the table name the same
        // code, the later one replaces the earlier without notice, so all receivers of a code
        // belong in one row.
        std::map<int, std::vector<std::string>> expected;
        for (const TRoute& route : kRoutes)
            expected[route.Code] = route.Receivers;
        // All 256 values of the one-byte code are tried, not just those in the table, so a route
        // added in the client without a row here is noticed. The counter is an int because a
        // uint8_t would wrap from 255 to 0 and the loop would not end.
        for (int code = 0; code < 256; ++code) {
            std::vector<std::string> actual
                = rig.Connection().Routes().ReceiversOf(static_cast<uint8_t>(code));
            // The actual route is spelled in the form of a table row, so that after an intended
            // change it can be copied from the failure message into kRoutes. Receivers
            // "Connection" and "FrmAttrib" give { NAME, { "Connection", "FrmAttrib" } }, where
            // NAME is what ServerMessageName returns. The explicit std::string makes the joining
            // with + work.
            std::string row = "{ " + std::string(ServerMessageName(static_cast<uint8_t>(code))) + ", {";
            // The first name follows a blank and each later one a comma and a blank, so no comma
            // is left at the end. With no receivers the loop adds nothing and the braces stay
            // empty.
            for (size_t i = 0; i < actual.size(); ++i)
                row += (i == 0 ? " \"" : ", \"") + actual[i] + "\"";
            // For a code without a row, operator[] inserts an empty list, which demands that
            // nobody hears that code. This is why expected cannot be const. The vectors must match
            // in length, names and order, so an extra receiver fails just as a missing one does.
            // EXPECT lets the loop go on after a mismatch, and one run prints the row of every
            // code that differs.
            EXPECT_EQ(actual, expected[code]) << row << " } },";
        }
    }

} // namespace
} // namespace kesto
