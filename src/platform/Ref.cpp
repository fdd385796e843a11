#include "platform/Ref.h"

#include <stdexcept>
#include <string>

#include <cstdio>
#include <cstdlib>

#include "platform/Object.h"

namespace platform {

ObjectRegistry& ObjectRegistry::Get() {
  static ObjectRegistry registry;
  return registry;
}

ObjectId ObjectRegistry::Register(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({nullptr, 0});
  }
  Slot& s = slots_[index];
  ++s.generation;
  if (s.generation == 0) ++s.generation;  // 0 stays "no object"
  s.object = object;
  return {index, s.generation};
}

void ObjectRegistry::Release(ObjectId id) {
  if (!Alive(id)) return;
  Slot& s = slots_[id.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) ++s.generation;
  free_.push_back(id.index);
}

namespace detail {
ObjectId IdOf(const Object& object) { return object.id(); }
ObjectId IdOf(const Component& component) { return component.object().id(); }
// Ends the step that used it (an unset reference, like an index outside a
// list, is a limit the caller must respect); outside any step it ends the
// process.
void DeadRef(const char* what) {
  throw std::logic_error(std::string("used a reference whose object has been removed (") + what + ")");
}
}  // namespace detail

}  // namespace platform
