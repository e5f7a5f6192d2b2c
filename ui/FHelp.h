// TfrmHelp: the help window, pages of the help library or of the server in the page mark-up, with a
// title, four text lines, a picture, a list of lines and links, and up to four command buttons.
#pragma once

#include "forms/Form.h"
#include "gfx/A2Img.h"
#include "ui/HelpClass.h"
#include "ui/TagReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2ILabel;
class TA2Label;
class TA2ListBox;

class TfrmHelp final : public TForm, private ITagRules {
public:
    static constexpr int32_t kCommands = 4;

    /// What a command button does: nothing, open a page, or send a word to the server.
    enum class TCommandKind : uint8_t { None = 0, Link = 1, Send = 2 };
    struct TCommand {
        TCommandKind Kind = TCommandKind::None;
        std::string Value;
    };

    /// Builds the window hidden at (30, 26), loads the help index ".\ect\help.idx" and registers SM_HELP.
    TfrmHelp(TApplication& application, IGameHost& host);
    ~TfrmHelp() override;

    /// Shows the named page of the library in front; an unknown name does nothing.
    void ShowHelpPage(std::string_view name);
    /// Shows a page source in front.
    void ShowPage(std::string_view source);

    const THelpClass& Library() const { return FLibrary; }
    const TCommand& Command(int32_t index) const { return FCommands.at(static_cast<size_t>(index)); }
    /// A command button's click: the window hides, then the link opens or the word is sent.
    void CommandClick(int32_t index);
    /// The title and the picture as they are drawn.
    const TA2Image& TitleImage() const { return FTitleImage; }
    const TA2Image& PictureImage() const { return FPictureImage; }

private:
    TOpen OpenTag(const TPageTag& tag) override;
    void CloseTag(std::string_view name, const TPageTag& opening, const std::string& text) override;
    void BodyLines(std::vector<std::string> lines) override;

    /// Empties the page: labels, buttons (the close button only), picture, title and list.
    void ResetPage();
    /// The text layout, or the narrower one beside a picture.
    void LayOut(bool withPicture);
    void AddCommand(const std::string& caption, TCommand command);
    void SetCommandButton(int32_t index, const std::string& caption);
    void ShowPicture(const TPageTag& tag);
    void DrawRow(TA2Image& row, int32_t index);
    void ListMouseUp(int y);

    IGameHost& FHost;
    THelpClass FLibrary;
    TTagReader FReader;
    TA2Form* FSurface = nullptr;
    TA2ILabel* lblTitle = nullptr;
    TA2ILabel* imgImage = nullptr;
    std::array<TA2Label*, 4> FLabels {};
    std::array<TA2Button*, kCommands> FButtons {};
    TA2ListBox* listContent = nullptr;
    std::array<TCommand, kCommands> FCommands {};
    int32_t FCommandCount = 0;
    bool FListHovered = false;
    TA2Image FTitleImage;
    TA2Image FPictureImage;
};

} // namespace kesto
