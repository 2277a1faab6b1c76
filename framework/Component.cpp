/*
 * Keeps each owner's list and its components' back pointers in step: the constructor enters a
 * component with its owner, and the destructor frees its own components before leaving that list.
 */
#include "Component.h"

#include "Exceptions.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Reads the list's end afresh each time, since every delete shortens the list.
    while (!FComponents.empty())
        delete FComponents.back(); // each removes itself from the list
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::SetName(const QString& name)
{
    if (name == FName)
        return;
    if (FOwner && !name.isEmpty()) {
        // FindComponent ignores case, so "Card" clashes with a sibling "card". Finding itself is
        // allowed, which lets a component change just the case of its name.
        if (TComponent* other = FOwner->FindComponent(name); other && other != this)
            throw EComponentError(QStringLiteral("Já existe um componente chamado %1").arg(name));
    }
    FName = name;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::Notification(TComponent*, TOperation)
{
}

void TComponent::InsertComponent(TComponent* component)
{
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it != FComponents.end())
        FComponents.erase(it);
    component->FOwner = nullptr;
}
