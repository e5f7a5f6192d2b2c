// Window layouts as data: building a form's components from its table.
#include "forms/ComponentDesc.h"

#include "forms/WinControl.h"
#include "platform/Big5.h"
#include "platform/Errors.h"

#include <string>

namespace kesto {

namespace {

    // Turns a table of rows into live components in one forward pass. Each row is checked, its
    // parent is looked up by name among the components already made, the component is created
    // through its kind, and a control then receives its parent, geometry, texts and state. Any row
    // that breaks a rule ends in a failed assertion.
    void ApplyRow(TControl& control, const TComponentDesc& row, TWinControl& parent)
    {
        control.SetParent(&parent);
        control.SetBounds(row.Left, row.Top, row.Width, row.Height);
        control.SetCaption(Utf8ToBig5(row.Caption));
        control.SetVisible(row.Visible);
        control.SetEnabled(row.Enabled);
        control.SetTag(row.Tag);
        control.SetHint(Utf8ToBig5(row.Hint));
        control.SetShowHint(!row.Hint.empty());
        control.SetSkin(std::string(row.Skin));
    }

} // namespace

void BuildLayout(TComponent& owner, std::span<const TComponentDesc> rows)
{
    for (const TComponentDesc& row : rows) {
        KESTO_ASSERT(row.Kind != nullptr && !row.Name.empty());
        // A skin is a file stem inside the skin folder, never a path.
        KESTO_ASSERT(row.Skin.find_first_of("\\/:") == std::string_view::npos
            && row.Skin.find("..") == std::string_view::npos);
        if (owner.FindComponent(row.Name) != nullptr)
            BindFailed(owner, row.Name, true, "a new component");
        // An owner that is not a TWinControl gives null here, which matters just for controls and
        // is asserted below. A named parent must come from an earlier row.
        TWinControl* parent
            = row.Parent.empty() ? dynamic_cast<TWinControl*>(&owner) : &Bind<TWinControl>(owner, row.Parent);
        TComponent& component = row.Kind->Create(owner, row.Name);
        if (auto* control = dynamic_cast<TControl*>(&component)) {
            KESTO_ASSERT(parent != nullptr);
            ApplyRow(*control, row, *parent);
        }
    }
}

void BindFailed(const TComponent& owner, std::string_view name, bool exists, const char* kind)
{
    // A missing "ok" on "main" reads: component "ok" of "main" is missing, wanted, then the kind.
    std::string text = "component \"" + std::string(name) + "\" of \"" + owner.Name() + "\" "
        + (exists ? "is not " : "is missing, wanted ") + kind;
    AssertFailed(text.c_str(), __FILE__, __LINE__);
}

} // namespace kesto
