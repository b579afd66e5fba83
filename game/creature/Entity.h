#pragma once

// Something that lives on a screen and is advanced once per step. The screen whose list holds
// it owns it and deletes it through this base.
class Entity {
public:
    // What isKind can be asked: every entity is an entity; only the pet is a pet.
    static constexpr int anyKind = 0;
    static constexpr int petKind = 1;

    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    virtual void update(float /*dt*/) {}
    // Subclasses add their own kinds to anyKind.
    virtual bool isKind(int kind) const { return kind == anyKind; }
};
