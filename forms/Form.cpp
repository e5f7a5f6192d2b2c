// TForm: visibility with its events, closing, and the z-order among sibling windows.
#include "forms/Form.h"

#include "forms/Application.h"
#include "platform/Errors.h"

#include <algorithm>

namespace kesto {

// Keeps each form in one sibling list, its parent window's or the application's top-level one,
// with the front window at index 0. A new form joins at the back of the top level. Show,
// BringToFront, SendToBack and PlaceBehind only reorder that list, and hiding leaves the form's
// place untouched. Close and Reattach work through SetVisible, so OnShow and OnHide fire from one
// place.
TForm::TForm(TApplication& application)
    : TWinControl(application)
{
    Siblings().push_back(this);
}

TForm::~TForm()
{
    // The controls go while the form is still whole: they call back into it and the application.
    DestroyComponents();
    Application()->Forget(*this);
    // Loops over a copy because SetParentWindow erases each child from FChildWindows. The children
    // live on as top-level windows.
    for (TForm* child : std::vector<TForm*>(FChildWindows))
        child->SetParentWindow(nullptr);
    std::erase(Siblings(), this);
}

void TForm::Show()
{
    SetVisible(true);
    BringToFront();
}

void TForm::SetVisible(bool visible)
{
    if (Visible() == visible)
        return;
    TWinControl::SetVisible(visible);
    if (visible)
        DoShow();
    else
        DoHide();
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(*this, canClose);
    if (!canClose)
        return;
    bool isMain = Application()->MainForm() == this;
    TCloseAction action = isMain ? TCloseAction::Free : TCloseAction::Hide;
    if (OnClose)
        OnClose(*this, action);
    if (action == TCloseAction::None)
        return;
    // Only None was singled out above: any other action ends the application for the main form and
    // hides another form.
    if (isMain)
        Application()->Terminate();
    else
        Hide();
}

std::vector<TForm*>& TForm::Siblings() const
{
    return FParentWindow != nullptr ? FParentWindow->FChildWindows : Application()->FTopLevelWindows;
}

void TForm::SetParentWindow(TForm* parent)
{
    if (parent == FParentWindow)
        return;
    // The walk starts at the parent itself, so it also rejects a form as its own parent; a cycle
    // would make walks up the parents endless.
    for (TForm* ancestor = parent; ancestor != nullptr; ancestor = ancestor->FParentWindow)
        KESTO_ASSERT(ancestor != this);
    // Siblings() follows FParentWindow, so the form must leave the old list before the pointer
    // changes and join the new one after.
    std::erase(Siblings(), this);
    FParentWindow = parent;
    auto& siblings = Siblings();
    siblings.insert(siblings.begin(), this);
    StateChanged();
}

void TForm::Reattach(TForm* parent)
{
    TApplication& application = *Application();
    bool visible = Visible();
    ++application.FStateChangesHeld;
    try {
        SetVisible(false);
        // Going through the top level first makes the next call do its work even when `parent` is
        // already the parent window.
        SetParentWindow(nullptr);
        SetParentWindow(parent);
        SetVisible(visible);
    } catch (...) {
        // A throwing show or hide handler leaves the judging to the next change.
        --application.FStateChangesHeld;
        throw;
    }
    --application.FStateChangesHeld;
    application.StateChanged();
}

void TForm::BringToFront()
{
    auto& siblings = Siblings();
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

void TForm::SendToBack()
{
    auto& siblings = Siblings();
    std::erase(siblings, this);
    siblings.push_back(this);
}

bool TForm::PlaceBehind(const TForm& other)
{
    auto& siblings = Siblings();
    if (&other == this || std::find(siblings.begin(), siblings.end(), &other) == siblings.end())
        return false;
    std::erase(siblings, this);
    // Searches again because the erase may have shifted `other`. With A, B, C, placing C behind A
    // leaves A, B and inserts at index 1: A, C, B.
    siblings.insert(std::find(siblings.begin(), siblings.end(), &other) + 1, this);
    return true;
}

int TForm::ZOrderIndex() const
{
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool TForm::Active() const { return Application()->ActiveForm() == this; }

TPoint TForm::ParentClientOrigin() const
{
    return FParentWindow != nullptr ? FParentWindow->ClientOrigin() : TPoint {};
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(*this);
}

void TForm::DoHide()
{
    if (OnHide)
        OnHide(*this);
}

void TForm::DoActivate()
{
    if (OnActivate)
        OnActivate(*this);
}

void TForm::DoDeactivate()
{
    if (OnDeactivate)
        OnDeactivate(*this);
}

} // namespace kesto
