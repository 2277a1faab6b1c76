#pragma once
// Ownership tree: an owner frees what it owns, newest first; names are unique under one owner.

#include "Types.h"

#include <QString>

#include <vector>

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const QString& Name() const { return FName; }
    // Raises EComponentError when a sibling under the same owner already has the name.
    void SetName(const QString& name);

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    TComponent* FindComponent(const QString& name) const;

    // Told when a component it cares about goes away. Nothing calls it implicitly from a
    // destructor: by then the dying object is no longer of its own type.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    QString FName;
    std::vector<TComponent*> FComponents;
};
