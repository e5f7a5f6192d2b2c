// Window layouts as data: one table of component rows per form, and binding typed pointers by name.
#pragma once

#include "forms/Component.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <typeinfo>

namespace kesto {

/// A kind of component a layout row can make: its class name and a maker that adds one to an owner.
struct TComponentKind {
    std::string_view Name;
    TComponent& (*Create)(TComponent& owner, std::string_view name);
};

template <class T> TComponent& CreateComponentOf(TComponent& owner, std::string_view name)
{
    return owner.Add<T>(std::string(name));
}

/// One component of a form's layout. Texts are UTF-8 and become Big5 when the control is made.
/// Parent names an earlier row (a container); empty means the form. Geometry, caption, state, hint
/// and skin apply to controls only.
struct TComponentDesc {
    const TComponentKind* Kind = nullptr;
    std::string_view Name;
    std::string_view Parent {};
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::string_view Caption {};
    bool Visible = true;
    bool Enabled = true;
    int32_t Tag = 0;
    std::string_view Hint {};
    std::string_view Skin {};
};

/// Makes the rows' components on `owner` in table order. A row whose parent is missing or is not a
/// container, or whose name is taken, fails an assertion: layouts are code.
void BuildLayout(TComponent& owner, std::span<const TComponentDesc> rows);

[[noreturn]] void BindFailed(const TComponent& owner, std::string_view name, bool exists, const char* kind);

/// The component `name` of `owner` as a T; fails an assertion, naming the component, when it is
/// missing or of another kind.
template <class T> T& Bind(const TComponent& owner, std::string_view name)
{
    TComponent* found = owner.FindComponent(name);
    auto* typed = dynamic_cast<T*>(found);
    if (typed == nullptr)
        BindFailed(owner, name, found != nullptr, typeid(T).name());
    return *typed;
}

} // namespace kesto
