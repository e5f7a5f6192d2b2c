// TComponent: the named, owned building block of forms; an owner frees its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesto {

class TApplication;

/// A component has a Name unique among its owner's components and belongs to its owner, which keeps
/// its components in creation order and destroys them last-created first. Components reach the
/// application through their owner chain (a form is given it).
class TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return FName; }
    /// Asserts that no other component of the same owner has the name (names are compared exactly).
    void SetName(std::string name);
    TComponent* Owner() const { return FOwner; }
    /// The application the owner chain leads to; null for components outside any form.
    TApplication* Application() const { return FApplication; }

    /// The owned components in creation order.
    const std::vector<TComponent*>& Components() const { return FComponentOrder; }
    /// The owned component with this name, or null.
    TComponent* FindComponent(std::string_view name) const;

    /// Creates a component of type T owned by this one, named `name`; T is constructed from
    /// (TComponent& owner, args...).
    template <class T, class... TArgs> T& Add(std::string name, TArgs&&... args)
    {
        auto component = std::make_unique<T>(*this, std::forward<TArgs>(args)...);
        T& result = *component;
        Adopt(std::move(component), std::move(name));
        return result;
    }

    /// Destroys one owned component (and what it owns) now; asserts that it is owned by this one.
    /// The runtime forgets it at once, so this may run inside the component's own event handler as
    /// long as the handler touches nothing of it afterwards.
    void DestroyComponent(TComponent& component);

protected:
    /// For roots: the form is given the application directly.
    TComponent(TComponent* owner, TApplication* application);
    /// Destroys the owned components, last created first. A derived class calls it from its own
    /// destructor when its components may call back into it while they go.
    void DestroyComponents();

private:
    void Adopt(std::unique_ptr<TComponent> component, std::string name);

    std::string FName;
    TComponent* FOwner = nullptr;
    TApplication* FApplication = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    std::vector<TComponent*> FComponentOrder;
};

} // namespace kesto
