// TComponent: names, owners and the creation order of components.
#include "forms/Component.h"

#include "platform/Errors.h"

#include <algorithm>

namespace kesto {

// Ownership is kept in two parallel vectors, one of owning pointers and one of the raw pointers
// that lookups use, and a component has the same index in both. Adopt appends to both, and either
// way of destroying takes the component out of both before its destructor runs. The application
// pointer is copied from the owner at construction and stays fixed after that.
TComponent::TComponent(TComponent* owner)
    : TComponent(owner, owner != nullptr ? owner->FApplication : nullptr)
{
}

TComponent::TComponent(TComponent* owner, TApplication* application)
    : FOwner(owner)
    , FApplication(application)
{
}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents()
{
    // The list is read afresh on each turn, so a destructor that destroys its siblings does not
    // upset the loop.
    while (!FComponents.empty()) {
        // Taken out of the lists first, so a component that looks itself up while it goes is not found.
        std::unique_ptr<TComponent> last = std::move(FComponents.back());
        FComponents.pop_back();
        FComponentOrder.pop_back();
        last.reset();
    }
}

void TComponent::DestroyComponent(TComponent& component)
{
    auto found = std::find(FComponentOrder.begin(), FComponentOrder.end(), &component);
    KESTO_ASSERT(found != FComponentOrder.end());
    auto index = found - FComponentOrder.begin();
    std::unique_ptr<TComponent> owned = std::move(FComponents[static_cast<size_t>(index)]);
    FComponents.erase(FComponents.begin() + index);
    FComponentOrder.erase(found);
    owned.reset();
}

void TComponent::SetName(std::string name)
{
    if (FOwner != nullptr && !name.empty()) {
        const TComponent* other = FOwner->FindComponent(name);
        KESTO_ASSERT(other == nullptr || other == this);
    }
    FName = std::move(name);
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    // Several components may be unnamed, as SetName skips its check for them, so an empty name
    // matches none.
    if (name.empty())
        return nullptr;
    auto found = std::find_if(FComponentOrder.begin(), FComponentOrder.end(),
        [name](const TComponent* component) { return component->FName == name; });
    return found != FComponentOrder.end() ? *found : nullptr;
}

void TComponent::Adopt(std::unique_ptr<TComponent> component, std::string name)
{
    KESTO_ASSERT(component->FOwner == this);
    // Named before it joins the lists, so the duplicate check sees just the earlier siblings.
    component->SetName(std::move(name));
    FComponentOrder.push_back(component.get());
    FComponents.push_back(std::move(component));
}

} // namespace kesto
