// The texts the demo server shows in the client's information lines and chat (UTF-8 here, Big5 on the
// wire).
#pragma once

#include <string_view>

namespace kesto::servertext {

inline constexpr std::string_view BadAccount = "帳號需2個字以上，不可使用特殊符號";
inline constexpr std::string_view ShortPassword = "密碼需4個字以上";
inline constexpr std::string_view WrongPassword = "密碼錯誤";
inline constexpr std::string_view TooManyFailures = "密碼錯誤次數過多，連線中斷";
inline constexpr std::string_view AccountInUse = "此帳號正在使用中";
inline constexpr std::string_view AccountCreated = "已建立新帳號";
inline constexpr std::string_view ServerFull = "伺服器帳號已滿";
inline constexpr std::string_view StoreFailed = "伺服器無法儲存資料，請稍后再試";
// The first two are the client's own texts for the same checks.
inline constexpr std::string_view NameTooShort = "人物名稱 輸入2個字以上";
inline constexpr std::string_view BadSymbols = "不可使用特殊符號";
inline constexpr std::string_view NameTaken = "人物名稱已被使用";
inline constexpr std::string_view ListFull = "人物數量已達上限";
inline constexpr std::string_view CharacterCreated = "人物已建立";
inline constexpr std::string_view CharacterDeleted = "人物已刪除";
inline constexpr std::string_view NoSuchCharacter = "找不到該人物";

// On the map: notices, and the chat lines that answer a player's action.
inline constexpr std::string_view Welcome = "歡迎來到南村！";
/// After the player's name.
inline constexpr std::string_view Arrived = "來到了南村";
inline constexpr std::string_view Departed = "離開了南村";
inline constexpr std::string_view NotOnline = "不在線上";
/// Before the monster's or item's name.
inline constexpr std::string_view Defeated = "你打倒了";
inline constexpr std::string_view PickedUp = "撿到了";
inline constexpr std::string_view UnknownCommand = "不明的指令。悄悄話：@紙條 名字 內容；截圖：@capture";
inline constexpr std::string_view TooFar = "距離太遠了";
inline constexpr std::string_view NoMagic = "魔力不足";
inline constexpr std::string_view InventoryFull = "背包已滿";
inline constexpr std::string_view CannotUse = "這個東西不能使用";
inline constexpr std::string_view NoNeed = "現在不需要使用";
inline constexpr std::string_view Fainted = "你昏倒了，稍後會醒來";

} // namespace kesto::servertext
