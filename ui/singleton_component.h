#pragma once
// The base of a scene component type that exists once for the whole run although every
// scene may carry a copy (the fade camera is one). The derived type calls CheckInstance when
// it is created; a later copy then removes its whole object and the first stays in charge.
// Keeping the instance's object across scene loads is the derived type's business.
//
//   class FadeCamera : public SingletonComponent<FadeCamera> {
//    public:
//     static constexpr std::string_view kTypeName = "FadeCamera";
//     void Awake() override { if (CheckInstance()) world().DontDestroyOnLoad(&gameObject()); }
//   };
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/log.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace halvion {

template <class T>
class SingletonComponent : public Component {
 public:
  // The instance; when none is known, the first live T in the loaded scenes. None: logs
  // "<type name> is nothing" as an error and gives null.
  static T* Instance() {
    static_assert(std::is_base_of_v<SingletonComponent<T>, T>, "T must derive from SingletonComponent<T>");
    static_assert(std::is_convertible_v<decltype(T::kTypeName), std::string_view>,
                  "T needs a readable name: static constexpr std::string_view kTypeName");
    if (T* known = instance_.get(); known && known->alive()) return known;
    World* world = World::Current();
    T* found = world ? world->template FindObjectOfType<T>() : nullptr;
    instance_ = found;
    if (!found) Log::Error(std::string(std::string_view(T::kTypeName)) + " is nothing");
    return found;
  }

  // True when this is the instance; otherwise removes this component's whole object.
  bool CheckInstance() {
    if (Instance() == this) return true;
    world().Destroy(&gameObject());
    return false;
  }

 private:
  // A handle, so a destroyed instance reads null and the next request searches again.
  static inline Ref<T> instance_;
};

}  // namespace halvion
