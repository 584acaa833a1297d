#pragma once
// Values that belong to the loaded scene, and the stand-in for a link that a scene left unset.
//
//   struct Links { Links(); std::function<void()> showVideo; };   // Links() fills the defaults
//   Links& links() { return engine::SceneLocal<Links>(); }           // one set per loaded scene
//   Links::Links() : showVideo(engine::UnsetLink<void()>("Battle links: showVideo")) {}
//
// A scene's build fills the links it needs; the next scene starts from the defaults again, and a
// link that a scene needs but did not fill says so in the log the first time it is called.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

/// The `T` of the scene loaded in the current world: default-made on first use, dropped when
/// that scene unloads (or the world goes). Throws std::logic_error when no world runs.
template <class T>
T& SceneLocal() {
  World* w = World::Current();
  if (!w) throw std::logic_error("a value of the loaded scene needs a running world");
  return w->sceneLocal<T>();
}

namespace detail {
template <class Sig>
struct UnsetLinkMaker;
template <class R, class... A>
struct UnsetLinkMaker<R(A...)> {
  static std::function<R(A...)> Make(std::string name) {
    auto reported = std::make_shared<bool>(false);
    return [name = std::move(name), reported](A...) -> R {
      if (!*reported) {
        *reported = true;
        Debug::LogError("{} is not linked in this scene", name);
      }
      if constexpr (!std::is_void_v<R>) return R{};
    };
  }
};
}  // namespace detail

/// A link that nobody filled: its first call logs an error naming `name`, and every call returns
/// a value-initialised result.
template <class Sig>
std::function<Sig> UnsetLink(std::string name) {
  return detail::UnsetLinkMaker<Sig>::Make(std::move(name));
}

}  // namespace engine
