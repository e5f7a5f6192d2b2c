// Records of the server messages of the logon phase: windows 1 and 3, server switches, version check.
#pragma once

#include "net/SharedRecords.h"

#include <cstdint>
#include <string>

namespace kesto {

/// SM_SHOWWINDOW: window 1 is the logon window, 3 the character selection.
struct TSmShowWindow {
    uint8_t Code = SM_SHOWWINDOW;
    uint8_t Window = 0;
    uint8_t Show = 0;

    bool operator==(const TSmShowWindow&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("window", 1, r.Window);
        v.Int("show", 2, r.Show);
    }
};

/// SM_LOGONMESSAGE: the information line of window 1 or 3.
struct TSmLogonMessage {
    uint8_t Code = SM_LOGONMESSAGE;
    uint16_t Window = 0;
    std::string Text {};

    bool operator==(const TSmLogonMessage&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("window", 1, r.Window);
        v.WordString("text", 3, r.Text);
    }
};

/// SM_RECONNECT: the address and port to switch the connection to.
struct TSmReconnect {
    uint8_t Code = SM_RECONNECT;
    std::string Address {};
    uint32_t Port = 0;

    bool operator==(const TSmReconnect&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("address", 1, 19, r.Address);
        v.Int("port", 20, r.Port);
    }
};

/// SM_CHANGESERVER: the server switch with the character to select after it.
struct TSmChangeServer {
    uint8_t Code = SM_CHANGESERVER;
    std::string Marker {};
    std::string Second {};
    std::string CharName {};
    std::string Address {};
    uint32_t Port = 0;

    bool operator==(const TSmChangeServer&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("marker", 1, 19, r.Marker);
        v.Text("second", 20, 19, r.Second);
        v.Text("char", 39, 19, r.CharName);
        v.Text("address", 58, 19, r.Address);
        v.Int("port", 77, r.Port);
    }
};

/// SM_VERSIONERROR: refused = 1 closes the client.
struct TSmVersionError {
    uint8_t Code = SM_VERSIONERROR;
    uint16_t Refused = 0;

    bool operator==(const TSmVersionError&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("refused", 1, r.Refused); }
};

} // namespace kesto
