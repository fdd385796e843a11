#pragma once
// The shared board lists. A round's set-up does not empty the old lists:
// it drops them and stores new empty ones, so whoever still holds an old
// list keeps seeing the old board. Shared ownership gives exactly that.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace fenceline {

template <class T>
using RefList = std::vector<platform::Ref<T>>;

template <class T>
using SharedList = std::shared_ptr<RefList<T>>;

template <class T>
SharedList<T> NewList() {
  return std::make_shared<RefList<T>>();
}

// The list behind a shared list. One that was never created ends the step
// that reads it, as an index outside a list does.
template <class T>
RefList<T>& Existing(const SharedList<T>& list, const char* name) {
  if (!list) throw std::logic_error(std::string(name) + " was never created");
  return *list;
}

template <class T>
using SharedGrid = std::shared_ptr<std::vector<RefList<T>>>;

template <class T>
SharedGrid<T> NewGrid() {
  return std::make_shared<std::vector<RefList<T>>>();
}

}  // namespace fenceline
