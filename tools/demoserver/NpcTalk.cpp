// The demo NPCs' pages.
#include "tools/demoserver/NpcTalk.h"

#include "platform/Big5.h"

#include <algorithm>

namespace kesto {

namespace {

    // Holds the NPCs' fixed dialogs and turns a page into the window's mark-up. TalkPage picks an
    // NPC's page list and a page in it; Markup writes that page for the client, and Command finds
    // which button a returned word stands for. The lists are built on first use and live until the
    // program ends, so the page pointers handed out stay valid.
    const std::vector<TTalkPage>& ElderPages()
    {
        static const std::vector<TTalkPage> pages {
            { "main", "村長", "歡迎來到南村，旅人。有什麼我能幫你的嗎？",
                { { "story", "南村的事", TTalkAction::Page, "story" },
                    { "shop", "買點東西", TTalkAction::Goods }, { "help", "遊戲說明", TTalkAction::Help },
                    { "close", "再見", TTalkAction::Close } } },
            { "story", "村長",
                "南村是個安靜的地方，可是村外的史萊姆越來越多。向商人買些鐵礦和木材，按「技術」鈕就能打造鐵槌"
                "。",
                { { "back", "返回", TTalkAction::Page, "main" }, { "close", "再見", TTalkAction::Close } } },
        };
        return pages;
    }

    const std::vector<TTalkPage>& MerchantPages()
    {
        static const std::vector<TTalkPage> pages {
            { "main", "商人", "藥水、麵包、木材、鐵礦，應有盡有。你的東西我也收購。",
                { { "buy", "購買", TTalkAction::Goods }, { "sell", "出售", TTalkAction::Wanted },
                    { "close", "再見", TTalkAction::Close } } },
        };
        return pages;
    }

} // namespace

std::string TTalkPage::Markup() const
{
    std::string markup = "<npc><title>" + Title + "</title><text>" + Text + "</text>";
    for (const TTalkCommand& command : Commands)
        markup += "<command send=\"" + command.Word + "\">" + command.Caption + "</command>";
    // Converted once, at the end, because the pieces are all UTF-8.
    return Utf8ToBig5(markup + "</npc>");
}

const TTalkCommand* TTalkPage::Command(std::string_view word) const
{
    auto found = std::ranges::find(Commands, word, &TTalkCommand::Word);
    return found == Commands.end() ? nullptr : &*found;
}

const TTalkPage* TalkPage(TNpcTalk who, std::string_view name)
{
    if (who == TNpcTalk::None)
        return nullptr;
    // Each value other than None and Elder gets the merchant's pages.
    const std::vector<TTalkPage>& pages = who == TNpcTalk::Elder ? ElderPages() : MerchantPages();
    // An empty name gets the opening page, so that page must stay first in its list.
    if (name.empty())
        return &pages.front();
    auto found = std::ranges::find(pages, name, &TTalkPage::Name);
    return found == pages.end() ? nullptr : &*found;
}

} // namespace kesto
