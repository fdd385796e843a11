// Generation-checked references to scene objects and their components.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {
namespace {

class Part : public Component {};
class Special : public Part {};

class RefTest : public ::testing::Test {
 protected:
  // Runs a frame after asking for the removal, so the checks that follow see it completed. Callers
  // copy what they need from the object first, as its id is copied below.
  void RemoveNow(Object& o) {
    scene.Remove(o);
    scene.RunFrame();
  }
  Services services;
  // Declared after the services it is built with, so it is also destroyed before them.
  Scene scene{services};
};

TEST_F(RefTest, AReferenceStaysUnsetWhenItsSlotIsReused) {
  Object& first = scene.CreateObject("first");
  Ref<Object> old = first;
  const ObjectId oldId = first.id();
  RemoveNow(first);

  Object& second = scene.CreateObject("second");
  // Without the reuse of the slot, the checks below would say nothing about generations: both ids
  // share an index, and only the generation tells them apart.
  ASSERT_EQ(second.id().index, oldId.index) << "the freed slot is handed out again";
  EXPECT_NE(second.id().generation, oldId.generation);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_FALSE(old == &second);
  EXPECT_EQ(Ref<Object>(second).get(), &second);
}

TEST_F(RefTest, ComponentReferencesFollowTheirObject) {
  Object& o = scene.CreateObject("o");
  Special& s = o.AddComponent<Special>();
  Ref<Special> special = s;
  Ref<Part> part = special;  // converts to a base
  Ref<Component> any = part;
  EXPECT_EQ(part.get(), &s);
  EXPECT_TRUE(part == special.get());
  // Looking up by base class finds the Special that was added, at the same address.
  EXPECT_EQ(o.GetComponent<Part>(), &s);
  RemoveNow(o);
  EXPECT_FALSE(special);
  EXPECT_FALSE(part);
  EXPECT_FALSE(any);
  EXPECT_TRUE(part == Ref<Part>()) << "every unset reference is equal";
}

TEST_F(RefTest, DefaultAndNullReferencesAreUnset) {
  EXPECT_FALSE(Ref<Object>());
  EXPECT_FALSE(Ref<Object>(nullptr));
  EXPECT_FALSE(ObjectId{});
  Ref<Object> r = scene.CreateObject("o");
  r.reset();
  EXPECT_FALSE(r);
}

TEST_F(RefTest, UsingAnUnsetReferenceFaultsWithAClearMessage) {
  Ref<Object> ref = scene.CreateObject("gone");
  RemoveNow(*ref);
  try {
    (void)ref->name;
    // Reached only if the access does not throw. An exception of another type escapes the catch,
    // and googletest reports that as a failure as well.
    FAIL() << "no fault";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("reference whose object has been removed"), std::string::npos);
  }
}

TEST(ObjectRegistryTest, GenerationZeroIsNeverHandedOut) {
  ObjectRegistry& reg = ObjectRegistry::Get();
  // A null object is enough because only the ids are examined. The registry is shared, so both
  // entries are released before the test ends.
  const ObjectId a = reg.Register(nullptr);
  EXPECT_NE(a.generation, 0u);
  reg.Release(a);
  reg.Release(a);  // a second release is harmless
  const ObjectId b = reg.Register(nullptr);
  // The first id must stay dead even if the second registration took over its slot.
  EXPECT_FALSE(reg.Alive(a));
  reg.Release(b);
}

}  // namespace
}  // namespace platform
