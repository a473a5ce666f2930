#pragma once
// Name-based reflection for behaviours: the methods that SendMessage, UI listeners, animation
// events and the scenario runner may call, and the fields that tests and tuning may read and set.
//
// A behaviour names each member once, in its static Reflect():
//
//   static void Reflect(engine::Reflector<Gate>& r) {
//     r.Field("speed", &Gate::speed)       // plain value: `field`, `dump fields`
//         .Field("Door", &Gate::Door)      // GameObject* / component pointer: dumped as a path
//         .Field("Lights", &Gate::Lights)  // vector of those, or of numbers: dumped as a list
//         .Method("Open", &Gate::Open);    // `call`, SendMessage, listeners, animation events
//   }
//
// References registered this way (single or in a vector) are also re-pointed when an object is
// copied, so a copied hierarchy refers to its own parts: no hand-written RemapReferences.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class Behaviour;

struct FieldInfo {
  std::string name;
  std::function<Value(const Behaviour&)> get;
  // Parses `text` into the field; false when the text does not fit the field's type.
  std::function<bool(Behaviour&, const std::string& text)> set;
  // Re-points the field's references after a deep copy; empty for fields that hold none.
  std::function<void(Behaviour&, const CloneMap&)> remap;
};

struct TypeInfo {
  std::string name;
  std::map<std::string, std::function<void(Behaviour&, const Value&)>> methods;
  std::vector<FieldInfo> fields;

  const FieldInfo* Field(const std::string& fieldName) const {
    for (const auto& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
};

bool ParseFieldText(const std::string& text, bool& out);
bool ParseFieldText(const std::string& text, int& out);
bool ParseFieldText(const std::string& text, float& out);
bool ParseFieldText(const std::string& text, std::string& out);
bool ParseFieldText(const std::string& text, glm::vec3& out);

// "[a, b, c]": object paths ("null" for a missing one) or numbers, for list fields in dumps.
std::string ListText(const std::vector<GameObject*>& objects);
std::string ListText(const std::vector<float>& values);
std::string ListText(const std::vector<int>& values);

// The object behind a reference field: the object itself, or a component's object.
inline GameObject* ObjectOf(GameObject* obj) { return obj; }
inline GameObject* ObjectOf(const Component* c) { return c ? c->gameObject() : nullptr; }

template <class C>
std::string ListText(const std::vector<C*>& refs) {
  std::vector<GameObject*> objects;
  objects.reserve(refs.size());
  for (C* c : refs) objects.push_back(ObjectOf(c));
  return ListText(objects);
}

template <class P>
concept SceneReference = std::is_pointer_v<P> &&
    (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, GameObject> ||
     std::is_base_of_v<Component, std::remove_pointer_t<P>>);
template <class F>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
Value ToValue(const T& v) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(v);
  } else if constexpr (std::is_same_v<T, double>) {
    return static_cast<float>(v);
  } else {
    return Value(v);
  }
}

// Collects a behaviour type's methods and fields; used from the type's static Reflect().
template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  Reflector& Method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = [fn](Behaviour& b, const Value&) { (static_cast<T&>(b).*fn)(); };
    return *this;
  }
  template <class Arg>
  Reflector& Method(const std::string& name, void (T::*fn)(Arg)) {
    using A = std::remove_cvref_t<Arg>;
    info_.methods[name] = [fn](Behaviour& b, const Value& v) {
      (static_cast<T&>(b).*fn)(Convert<A>(v));
    };
    return *this;
  }
  // A method returning a routine is started on the behaviour, as its callers would; any other
  // result is dropped.
  template <class R>
  Reflector& Method(const std::string& name, R (T::*fn)()) {
    info_.methods[name] = [fn](Behaviour& b, const Value&) {
      auto& self = static_cast<T&>(b);
      if constexpr (std::is_same_v<R, Routine>)
        self.StartCoroutine((self.*fn)());
      else
        (void)(self.*fn)();
    };
    return *this;
  }
  template <class R, class Arg>
  Reflector& Method(const std::string& name, R (T::*fn)(Arg)) {
    using A = std::remove_cvref_t<Arg>;
    info_.methods[name] = [fn](Behaviour& b, const Value& v) {
      auto& self = static_cast<T&>(b);
      if constexpr (std::is_same_v<R, Routine>)
        self.StartCoroutine((self.*fn)(Convert<A>(v)));
      else
        (void)(self.*fn)(Convert<A>(v));
    };
    return *this;
  }

  template <class F>
  Reflector& Field(const std::string& name, F T::*member) {
    if constexpr (SceneReference<F>) {
      return Reference(name, member);
    } else if constexpr (IsVector<F>::value) {
      return List(name, member);
    } else {
      return Plain(name, member);
    }
  }
  // A read-only value computed from the behaviour (e.g. a static field or a derived measure).
  Reflector& Computed(const std::string& name, std::function<Value(const T&)> get) {
    FieldInfo f;
    f.name = name;
    f.get = [get](const Behaviour& b) { return get(static_cast<const T&>(b)); };
    f.set = [](Behaviour&, const std::string&) { return false; };
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  // A scene reference reads as the object it points at; set from text it cannot be.
  template <class F>
  Reflector& Reference(const std::string& name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.get = [member](const Behaviour& b) {
      return Value(ObjectOf(static_cast<const T&>(b).*member));
    };
    f.set = [](Behaviour&, const std::string&) { return false; };
    f.remap = [member](Behaviour& b, const CloneMap& map) {
      map.Remap(static_cast<T&>(b).*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class F>
  Reflector& List(const std::string& name, F T::*member) {
    using E = typename F::value_type;
    FieldInfo f;
    f.name = name;
    if constexpr (SceneReference<E>) {
      f.get = [member](const Behaviour& b) {
        return Value(ListText(static_cast<const T&>(b).*member));
      };
      f.remap = [member](Behaviour& b, const CloneMap& map) {
        for (E& ref : static_cast<T&>(b).*member) map.Remap(ref);
      };
    } else if constexpr (std::is_same_v<E, float> || std::is_same_v<E, int>) {
      f.get = [member](const Behaviour& b) {
        return Value(ListText(static_cast<const T&>(b).*member));
      };
    } else {
      f.get = [member](const Behaviour& b) {
        return Value(static_cast<int>((static_cast<const T&>(b).*member).size()));
      };
    }
    f.set = [](Behaviour&, const std::string&) { return false; };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class F>
  Reflector& Plain(const std::string& name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.get = [member](const Behaviour& b) { return ToValue(static_cast<const T&>(b).*member); };
    f.set = [member](Behaviour& b, const std::string& text) {
      auto& ref = static_cast<T&>(b).*member;
      if constexpr (std::is_enum_v<F>) {
        int raw = 0;
        if (!ParseFieldText(text, raw)) return false;
        ref = static_cast<F>(raw);
        return true;
      } else {
        return ParseFieldText(text, ref);
      }
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class A>
  static A Convert(const Value& v) {
    if (const A* direct = std::get_if<A>(&v)) return *direct;
    if constexpr (std::is_arithmetic_v<A>) {
      if (const int* i = std::get_if<int>(&v)) return static_cast<A>(*i);
      if (const float* f = std::get_if<float>(&v)) return static_cast<A>(*f);
      if (const bool* b = std::get_if<bool>(&v)) return static_cast<A>(*b);
    }
    if constexpr (std::is_enum_v<A>) {
      if (const int* i = std::get_if<int>(&v)) return static_cast<A>(*i);
    }
    return A{};
  }
  TypeInfo& info_;
};

template <class T>
concept HasReflect = requires(Reflector<T>& r) {
  T::Reflect(r);
};

template <class T>
const TypeInfo& TypeInfoOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = T::StaticTypeName();
    if constexpr (HasReflect<T>) {
      Reflector<T> r(t);
      T::Reflect(r);
    }
    return t;
  }();
  return info;
}

}  // namespace engine

// Declares a behaviour class's name, copy and reflection hooks.
#define LS_BEHAVIOUR(Type)                                                                  \
 public:                                                                                    \
  static const char* StaticTypeName() { return #Type; }                                     \
  const ::engine::TypeInfo& Type_() const override { return ::engine::TypeInfoOf<Type>(); } \
  std::unique_ptr<::engine::Component> Clone() const override {                             \
    return std::make_unique<Type>(*this);                                                   \
  }                                                                                         \
                                                                                            \
 private:
