#pragma once
// Maps component type names in content to factories and field bindings, so templates
// and scenes need no code of their own.
//   ComponentRegistry::Global().Register<SpriteRenderer>("SpriteRenderer")
//       .Field("color", &SpriteRenderer::color)
//       .Field("sprite", &SpriteRenderer::spriteName);
// Field types: bool, int, float, double, std::string, Vector2, Vector3, Color, enums
// (as integers), std::vector of those, TemplateRef (a template by name), Ref<GameObject> and
// Ref<SomeComponent> (content writes {"ref": "Child/Path"}, "" is the tree's root and a
// leading '/' finds an object of the scene by name), and vectors of refs. Anything else goes
// through Custom.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/json_types.h"
#include "platform/scene/component.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace halvion {

// A template named in content, instantiated on demand.
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};
void from_json(const nlohmann::json& j, TemplateRef& t);
void to_json(nlohmann::json& j, const TemplateRef& t);

// Finds objects for references while a tree is being built. References resolve after the
// whole tree (or scene) exists, so they may point forward.
class FieldContext {
 public:
  explicit FieldContext(GameObject* root = nullptr) : root_(root) {}
  GameObject* root() const { return root_; }
  void SetRoot(GameObject* root) { root_ = root; }
  // "" is `from` itself, "A/B" a path below it, "/Name" an object of the world by name.
  static GameObject* FindObject(GameObject* from, const std::string& path);
  void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  void ResolveDeferred();
  std::string where;  // "file: object/component" for messages

 private:
  GameObject* root_;
  std::vector<std::function<void()>> deferred_;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsRefVector : std::false_type {};
template <class T, class A>
struct IsRefVector<std::vector<Ref<T>, A>> : std::true_type {};

template <class R>
void ResolveRef(R& out, const nlohmann::json& value, FieldContext& ctx) {
  using Target = typename IsRef<R>::Target;
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
    throw ContentError(ctx.where + ": expected {\"ref\": \"path\"}");
  std::string path = value["ref"].get<std::string>();
  ctx.Defer([&out, path, root = ctx.root(), where = ctx.where] {
    GameObject* target = FieldContext::FindObject(root, path);
    if (!target) throw ContentError(where + ": no object \"" + path + "\"");
    if constexpr (std::is_same_v<Target, GameObject>) {
      out = target;
    } else {
      Target* c = target->GetComponent<Target>();
      if (!c) throw ContentError(where + ": object \"" + path + "\" has no such component");
      out = c;
    }
  });
}
}  // namespace detail

class ComponentRegistry {
 public:
  using Setter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;
  // A plain field's value read once from content, set on each component built from it.
  using Assign = std::function<void(Component&)>;
  // Reads a plain field's value (throwing as its setter would) and gives what sets it.
  using Reader = std::function<Assign(const nlohmann::json&)>;
  struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isType;
    std::map<std::string, Setter, std::less<>> fields;
    // Fields that take a plain value (no refs, no custom code): the same as their setter.
    std::map<std::string, Reader, std::less<>> readers;
  };

  template <class T>
  class Builder {
   public:
    Builder(TypeInfo& info) : info_(info) {}
    // `member` may belong to a base of T (a state group the component derives from).
    template <class M, class C>
    requires std::is_base_of_v<C, T> Builder& Field(const std::string& name, M C::*member) {
      info_.fields[name] = [member, name](Component& c, const nlohmann::json& value, FieldContext& ctx) {
        C& self = static_cast<T&>(c);
        if constexpr (detail::IsRef<M>::value) {
          detail::ResolveRef(self.*member, value, ctx);
        } else if constexpr (detail::IsRefVector<M>::value) {
          if (!value.is_array()) throw ContentError(ctx.where + ": expected a list of refs");
          auto& list = self.*member;
          list.clear();
          list.resize(value.size());  // sized once: deferred fills keep their addresses
          for (size_t i = 0; i < value.size(); ++i) detail::ResolveRef(list[i], value[i], ctx);
        } else if constexpr (std::is_enum_v<M>) {
          self.*member = static_cast<M>(value.get<int>());
        } else {
          self.*member = value.get<M>();
        }
      };
      if constexpr (!detail::IsRef<M>::value && !detail::IsRefVector<M>::value) {
        info_.readers[name] = [member](const nlohmann::json& value) -> Assign {
          M read = [&] {
            if constexpr (std::is_enum_v<M>)
              return static_cast<M>(value.get<int>());
            else
              return value.get<M>();
          }();
          return [member, read](Component& c) {
            C& self = static_cast<T&>(c);
            self.*member = read;
          };
        };
      } else {
        info_.readers.erase(name);
      }
      return *this;
    }
    Builder& Custom(const std::string& name,
                    std::function<void(T&, const nlohmann::json&, FieldContext&)> fn) {
      info_.fields[name] = [fn](Component& c, const nlohmann::json& value, FieldContext& ctx) {
        fn(static_cast<T&>(c), value, ctx);
      };
      info_.readers.erase(name);
      return *this;
    }

   private:
    TypeInfo& info_;
  };

  static ComponentRegistry& Global();

  template <class T>
  Builder<T> Register(const std::string& name) {
    auto& info = types_[name];
    info.name = name;
    info.create = [] {
      NoteFrameHooksOf<T>();
      return std::make_unique<T>();
    };
    info.isType = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info.fields.clear();
    info.readers.clear();
    return Builder<T>(info);
  }

  const TypeInfo* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::unique_ptr<Component> Create(std::string_view name) const;
  // Sets each field of `fields` on the component; unknown fields and bad values throw
  // ContentError naming the field.
  void ApplyFields(Component& component, std::string_view typeName, const nlohmann::json& fields,
                   FieldContext& ctx) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace halvion
