/*
 * Keeps an object's components and its cached activity, and tells the world when either changes.
 * An activity change settles down the whole subtree before the world hears of it.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace halvion {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // Goes by index because a hook that adds a component may reallocate the list.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed()) components_[i]->OnLayerChanged();
}

void GameObject::RefreshActivity() {
  const Transform* parent = transform_.parent();
  // Reads the parent's cached flag, so a parent must be refreshed before its children.
  bool now = active_ && (!parent || parent->gameObject().activeInTree_);
  // The children's flags follow from this one: unchanged, they are right already.
  if (now == activeInTree_) return;
  activeInTree_ = now;
  for (Transform* child : transform_.children()) child->gameObject().RefreshActivity();
}

bool GameObject::persistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().persistent_;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  // Under an inactive parent the result is false before and after, so the world is not told.
  bool was = activeInHierarchy();
  active_ = active;
  RefreshActivity();
  HierarchyChanged(was);
}

void GameObject::HierarchyChanged(bool wasActive) {
  if (wasActive != activeInHierarchy()) world_.ActivationChanged(*this, wasActive);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Filled in before registration, so the world receives a component that knows its object and
  // class.
  c->object_ = this;
  c->transform_ = &transform_;
  c->typeId_ = ComponentTypeIdOf(typeid(*c));
  c->frameHooks_ = FrameHooksOf(c->typeId_);
  components_.push_back(std::move(component));
  world_.RegisterComponent(*this, *c);
  return c;
}

}  // namespace halvion
