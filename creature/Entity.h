#pragma once

// Something that lives on a screen and is advanced once per step. The screen whose list holds
// it owns it and deletes it through this base.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    virtual void update(float dt) { (void)dt; }
    // Kind 0 is every entity; subclasses add their own kinds.
    virtual bool isKind(int kind) const { return kind == 0; }
};
