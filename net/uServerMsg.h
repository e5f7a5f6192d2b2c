// The whole catalogue of server messages: every record header, the variant of all records, the reader
// that decodes any server message into its record and the trace line of any server message.
//
// Only code that handles every code includes this (the trace, fuzz targets, tests of the catalogue, the
// demo server); a file that reads or builds a few kinds includes their record headers and uses
// ReadRecord<T> and BuildServerMessage<T>.
#pragma once

#include "net/LogonRecords.h"
#include "net/SharedRecords.h"
#include "net/StatusRecords.h"
#include "net/WorldRecords.h"
#include "net/uWindowMsg.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kesto {

/// Any server message decoded into its record; std::monostate for a code no server message has.
/// std::get, std::get_if, std::holds_alternative and std::visit take it as the variant it is. A class
/// rather than an alias so that copying, moving, destroying and comparing are compiled once, in
/// uServerMsgVariant.cpp: inline, a variant of this many records costs seconds and hundreds of megabytes
/// in every file that copies one.
class TServerRecord
    : public std::variant<std::monostate, TSmShowWindow, TSmLogonMessage, TSmReconnect, TSmChangeServer,
          TSmVersionError, TSmText1, TSmText3, TSmText20, TSmNoFields, TSmNewMap, TSmShow, TSmHide,
          TSmSayUser, TSmMove, TSmChangeFeature, TSmAction, TSmStructed, TSmShowItem, TSmMovingMagic,
          TSmChangeName, TSmShowDynamicObject, TSmChangeState, TSmEffect, TSmSelfState, TSmAttackLock,
          TSmMapLabels, TSmSay, TSmAttribBase, TSmAttribLife, TSmWhisper, TSmHaveItem, TSmHaveMagic,
          TSmSlotText, TSmAttribValues, TSmMagicPoint, TSmFunctionKeys, TSmGuildEnergy, TSmEnergy, TSmWeather,
          TSmShake, TSmSoundEffect, TSmCheck, TSmCheckMapFile, TSmSearchResult, TSmHideSpecialWindow,
          TSmShowSpecialWindow, TSmDuelListWindow, TSmDepository, TSmShowExchange, TSmShowCount, TSmBattle1,
          TSmHelp, TSmNpcTrade2, TSmNpcTrade3, TSmNpcTrade4, TSmSkill1, TSmSkill2, TSmSkill3, TSmTrade1,
          TSmTrade2, TSmTrade3, TSmTrade4, TSmBestMagic, TSmSpecialMagic, TSmItemHelp, TSmItemHelp2,
          TSmPasswordWindow, TSmCharAttrib, TSmTeamMember, TSmInput2, TSmConfirm1, TSmGuildInfo> {
public:
    TServerRecord() = default;
    /// Any one record is its variant.
    template <class T>
    requires(std::same_as<T, std::monostate> || ServerMessageRecord<T>) TServerRecord(const T& record)
        : variant(std::in_place_type<T>, record)
    {
    }
    TServerRecord(const TServerRecord& other);
    TServerRecord(TServerRecord&& other) noexcept;
    TServerRecord& operator=(const TServerRecord& other);
    TServerRecord& operator=(TServerRecord&& other) noexcept;
    ~TServerRecord();

    bool operator==(const TServerRecord& other) const;
};

/// Decodes a message (byte 0 is the code) into the record its code selects; SM_SHOWSPECIALWINDOW
/// selects by its kind byte. Fields past the end of the message are zero.
TServerRecord ReadServerMessage(std::span<const uint8_t> message);

/// The message bytes of the record a variant holds, up to its last field; empty for std::monostate.
/// BuildServerMessage<T> (SharedRecords.h) builds one kind without the variant.
std::vector<uint8_t> BuildServerMessage(const TServerRecord& record);

/// The window codes' share of ReadServerMessage; std::monostate for every other code.
TServerRecord ReadWindowMessage(std::span<const uint8_t> message);

/// The message as one trace line: its SM_ name and its decoded fields.
std::string FormatServerMessage(std::span<const uint8_t> message);

} // namespace kesto
