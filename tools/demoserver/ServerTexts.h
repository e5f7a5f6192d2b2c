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
inline constexpr std::string_view UnknownCommand
    = "不明的指令。悄悄話：@紙條 名字 內容；截圖：@capture；對話框：@box、@confirm 1..8、@input 1..3、"
      "@password 1..4；隊伍：@team 名字、@leave；門派：@guild；決鬥：@duel "
      "名字、@duels、@ranking、@fights；打鐵：@craft";
inline constexpr std::string_view TooFar = "距離太遠了";
inline constexpr std::string_view NoMagic = "魔力不足";
inline constexpr std::string_view InventoryFull = "背包已滿";
inline constexpr std::string_view CannotUse = "這個東西不能使用";
inline constexpr std::string_view NoNeed = "現在不需要使用";
inline constexpr std::string_view Fainted = "你昏倒了，稍後會醒來";

// The shop and the smithing bench.
inline constexpr std::string_view Coins = "錢幣";
inline constexpr std::string_view ShopSells = "把想買的東西拖到物品欄。";
inline constexpr std::string_view ShopBuys = "把想賣的東西從物品欄拖到這裡。";
inline constexpr std::string_view NotForSale = "沒有這樣東西";
inline constexpr std::string_view NotEnoughMoney = "錢幣不夠";
inline constexpr std::string_view NothingToSell = "那裡沒有東西";
inline constexpr std::string_view NotWanted = "這個東西我不收";
/// Before the item's name; the price and "錢幣" follow.
inline constexpr std::string_view Bought = "你買了";
inline constexpr std::string_view Sold = "你賣了";
inline constexpr std::string_view SmithJob = "鑄造師";
inline constexpr std::string_view SmithGrade = "初級工";
inline constexpr std::string_view SmithTool = "鐵匠的鐵槌";
inline constexpr std::string_view Made = "打造成功！";
inline constexpr std::string_view WrongMaterials = "打造失敗：材料不對";
inline constexpr std::string_view ProductStored = "成品已收進物品欄";
inline constexpr std::string_view BenchNotReady = "材料不足，或技術窗裡還有東西";

// Dialogs the player opens with a command, and what the server says about the answers.
inline constexpr std::string_view BoxCaption = "南村公告";
inline constexpr std::string_view BoxText
    = "歡迎來到南村。這是伺服器送來的訊息框，按確定或取消回答它，伺服器會在聊天欄告訴你你按了哪一個。";
inline constexpr std::string_view BoxOk = "訊息框：你按了確定";
inline constexpr std::string_view BoxCancel = "訊息框：你按了取消";
inline constexpr std::string_view ConfirmCaption = "確認";
/// Around the confirmation's number: "第" N "種確認：你同意嗎？".
inline constexpr std::string_view ConfirmBefore = "第";
inline constexpr std::string_view ConfirmQuestion = "種確認：你同意嗎？";
inline constexpr std::string_view ConfirmYes = "種確認：你回答了「是」";
inline constexpr std::string_view ConfirmNo = "種確認：你回答了「否」";
inline constexpr std::string_view InputTitle1 = "請輸入你的暱稱";
inline constexpr std::string_view InputTitle2 = "請輸入一個數字";
inline constexpr std::string_view InputTitle3 = "請留下一句話";
/// Before the answer.
inline constexpr std::string_view InputAnswered = "你輸入了：";
inline constexpr std::string_view InputEmpty = "你沒有輸入任何東西";
inline constexpr std::string_view PasswordChanged = "帳號密碼已變更，下次登入請用新密碼";
inline constexpr std::string_view PasswordRight = "密碼正確";
inline constexpr std::string_view LockSet = "物品鎖密碼已設定";
inline constexpr std::string_view Unlocked = "物品鎖已解開";
inline constexpr std::string_view NoLock = "尚未設定物品鎖密碼";
inline constexpr std::string_view PasswordPause = "請稍後再試";
inline constexpr std::string_view UsageConfirm = "用法：@confirm 1..8";
inline constexpr std::string_view UsageInput = "用法：@input 1..3";
inline constexpr std::string_view UsagePassword
    = "用法：@password 1..4（1 變更帳號密碼，2 檢查帳號密碼，3 設定物品鎖，4 解開物品鎖）";

// Teams, the guild, duels and the energy display.
inline constexpr std::string_view NotWithYourself = "不能對自己這樣做";
inline constexpr std::string_view InOtherTeam = "已經在別的隊伍裡";
inline constexpr std::string_view TeamFull = "隊伍已滿";
inline constexpr std::string_view NoTeam = "你不在隊伍裡";
/// After the name of who added the player.
inline constexpr std::string_view AddedToTeam = "把你加入了隊伍";
inline constexpr std::string_view TeamBrokeUp = "隊伍解散了";
inline constexpr std::string_view LeftTeam = "你離開了隊伍";
/// The demo guild's name (at most 10 bytes in Big5).
inline constexpr std::string_view GuildName = "南村幫";
/// After the newcomer's name.
inline constexpr std::string_view JoinedGuild = "加入了南村幫";
/// After the challenged player's name.
inline constexpr std::string_view Busy = "正在決鬥中";
inline constexpr std::string_view Challenged = "已送出決鬥挑戰給";
inline constexpr std::string_view DuelCaption = "決鬥";
/// After the challenger's name.
inline constexpr std::string_view DuelQuestion = "向你挑戰決鬥，接受嗎？";
/// After the challenged player's name.
inline constexpr std::string_view DuelRefused = "拒絕了你的決鬥挑戰";
/// Before the two names: the first of two lines, then "A 對 B".
inline constexpr std::string_view DuelStart = "決鬥開始";
/// After the winner's name.
inline constexpr std::string_view RoundWon = "贏得了這一回合";
inline constexpr std::string_view DuelOver = "決鬥結束";
/// After the winner's name, as the second line.
inline constexpr std::string_view DuelWinner = "獲勝";
/// After the leaver's name, as the second line.
inline constexpr std::string_view DuelLeaver = "離開了，對手獲勝";
inline constexpr std::string_view OnlyDuelFoe = "只能攻擊決鬥中的對手";
/// Between a name and its count of wins.
inline constexpr std::string_view Wins = "勝場：";
/// Between a name and its energy level.
inline constexpr std::string_view LevelOf = "的元氣：";
/// Before the energy level in the energy display's text.
inline constexpr std::string_view Energy = "元氣";

} // namespace kesto::servertext
