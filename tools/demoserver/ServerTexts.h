// The texts the demo server shows in the client's information lines (UTF-8 here, Big5 on the wire).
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

} // namespace kesto::servertext
