// Shared pieces of the form runtime tests: a form built from a layout table and an event log.
#pragma once

#include "forms/Application.h"
#include "forms/ComponentDesc.h"
#include "forms/Form.h"
#include "tests/host/FormHost.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace kesto::test {

/// A form whose controls come from a layout table, as every game window's do.
class TLayoutForm final : public TForm {
public:
    TLayoutForm(
        TApplication& application, std::string name, TRect bounds, std::span<const TComponentDesc> rows)
        : TForm(application)
    {
        SetName(std::move(name));
        SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        BuildLayout(*this, rows);
    }
};

/// Events of watched controls as lines "<name>.<event>", in the order they fired.
class TEventLog {
public:
    void Add(std::string line) { FLines.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return FLines; }
    void Clear() { FLines.clear(); }

    /// Records the mouse, click, enter/leave and (for containers) focus and key events of the control,
    /// and the show, hide and activation events of a form.
    void Watch(TControl& control)
    {
        std::string name = control.Name();
        auto note = [this, name](const char* event) {
            return [this, name, event](auto&&...) { Add(name + "." + event); };
        };
        control.OnClick = note("Click");
        control.OnDblClick = note("DblClick");
        control.OnMouseDown = [this, name](TControl&, TMouseButton, TShiftState shift, int, int) {
            Add(name + (shift.Has(TShiftState::Double) ? ".MouseDown(double)" : ".MouseDown"));
        };
        control.OnMouseUp = note("MouseUp");
        control.OnMouseEnter = note("MouseEnter");
        control.OnMouseLeave = note("MouseLeave");
        if (auto* container = dynamic_cast<TWinControl*>(&control)) {
            container->OnEnter = note("OnEnter");
            container->OnExit = note("OnExit");
        }
        if (auto* form = dynamic_cast<TForm*>(&control)) {
            form->OnShow = note("Show");
            form->OnHide = note("Hide");
            form->OnActivate = note("Activate");
            form->OnDeactivate = note("Deactivate");
        }
    }

private:
    std::vector<std::string> FLines;
};

using TLines = std::vector<std::string>;

} // namespace kesto::test
