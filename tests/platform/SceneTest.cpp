// The scene tree: lifecycle order, deferred removal, references, objects kept
// for the process, finding by name, parenting and Euler accessors.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes every callback it receives into a journal, as "Step label".
class Probe : public Component {
 public:
  // The journal pointer is kept but not owned, so the journal has to outlive the probe. OnDestroy
  // writes through it as well, which includes the teardown of the scene.
  Probe(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  Journal* journal;
  std::string label;
  // Both hooks are optional. They run after the step's own note, so anything a hook sets off is
  // journalled behind the step that caused it.
  std::function<void(Probe&)> onAwake;
  std::function<void(Probe&)> onStart;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { journal->push_back(std::string(step) + " " + label); }
};

class SceneTest : public ::testing::Test {
 protected:
  // The label takes the object's name at the time of the call, so tests can tell probes apart by
  // object name.
  Probe& AddProbe(Object& o) { return o.AddComponent<Probe>(&journal, o.name); }
  // Steps of the journal that start with `step`, in order, as labels.
  std::vector<std::string> Only(const std::string& step) const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
      // Searching backwards from position 0 can match only at the start of the line. The added
      // space makes the step a whole word, and substr skips both: with step "Awake", the line
      // "Awake t.b" yields "t.b".
      if (line.rfind(step + " ", 0) == 0) out.push_back(line.substr(step.size() + 1));
    }
    return out;
  }
  std::size_t IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < journal.size(); ++i) {
      if (journal[i] == line) return i;
    }
    // A missing line fails the test without ending it. The size returned is larger than any real
    // index, so an EXPECT_LT with this line on its left fails as well.
    ADD_FAILURE() << "no \"" << line << "\" in the journal";
    return journal.size();
  }
  // A template of a root with two children, each with a probe.
  Template Tree(std::string prefix) {
    // The prefix is captured by value because the template runs after Tree has returned, while
    // `this` ties it to the fixture. The root is made first and given as parent to both children,
    // so a prefix of "t" creates t, t.a and t.b in that order.
    return [this, prefix](Scene& s) -> Object& {
      Object& root = s.CreateObject(prefix);
      AddProbe(root);
      AddProbe(s.CreateObject(prefix + ".a", &root));
      AddProbe(s.CreateObject(prefix + ".b", &root));
      return root;
    };
  }

  Journal journal;  // outlives the scene, whose teardown still writes to it
  Services services;
  // Being the last of the three declared before it to be built, the scene is destroyed ahead of
  // the services it was constructed with.
  Scene scene{services};
};

// ------------------------------------------------------------- lifecycle

TEST_F(SceneTest, EveryCreationStepOfTheSceneRunsBeforeAnyFirstFrameStep) {
  scene.Build([this](Scene& s) {
    Object& a = s.CreateObject("a");
    AddProbe(a);
    AddProbe(s.CreateObject("a.child", &a));
    AddProbe(s.CreateObject("b"));
  });
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"a", "a.child", "b"}));
  EXPECT_TRUE(Only("Start").empty()) << "first-frame steps wait for the first frame";
  // Creation steps all come before the first OnEnable.
  EXPECT_LT(IndexOf("Awake b"), IndexOf("OnEnable a"));

  scene.RunFrame();
  EXPECT_EQ(Only("Start"), (std::vector<std::string>{"a", "a.child", "b"}));
  EXPECT_LT(IndexOf("Start b"), IndexOf("Update a")) << "every Start of a frame comes before its Updates";
}

TEST_F(SceneTest, SpawnWakesTheWholeNewTreeBeforeAnyOfItStarts) {
  Object& spawner = scene.CreateObject("spawner");
  Probe& p = AddProbe(spawner);
  Object* spawned = nullptr;
  const Vec3 at{1.0f, 2.0f, 3.0f};
  // Hooking Start rather than Awake puts the spawn inside a running frame. The hook can be set
  // after the probe was attached because Start does not run until RunFrame. It writes to a local
  // of this test, which is still in scope during that call.
  p.onStart = [&](Probe&) { spawned = &scene.Spawn(Tree("t"), at, QuatFromEuler({0.0f, 90.0f, 0.0f}), &spawner); };
  scene.RunFrame();  // frame 0: the spawner starts and spawns

  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->parent(), &spawner);
  EXPECT_EQ(spawned->position(), at);
  // The angle goes from degrees to a quaternion and back, so it is compared with a tolerance,
  // while the position is expected to come through exactly.
  EXPECT_NEAR(spawned->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"spawner", "t", "t.a", "t.b"}));
  // Objects spawned by a first-frame step start in that same frame, after
  // their whole tree has woken.
  EXPECT_EQ(Only("Start"), (std::vector<std::string>{"spawner", "t", "t.a", "t.b"}));
  // IndexOf compares whole lines, so "Start t" cannot be mistaken for "Start t.a". Since t.b is
  // the last to wake and t the first to start, this one comparison covers the whole tree.
  EXPECT_LT(IndexOf("Awake t.b"), IndexOf("Start t"));
}

TEST_F(SceneTest, AnInactiveObjectWakesWhenItIsShown) {
  Object* hidden = nullptr;
  scene.Build([&](Scene& s) {
    Object& root = s.CreateObject("root");
    AddProbe(root);
    hidden = &s.CreateObject("hidden", &root);
    // Hidden within the builder and before the probe is attached, the object is already inactive
    // when Build comes to its creation steps.
    hidden->SetActive(false);
    AddProbe(*hidden);
  });
  scene.RunFrames(3);
  EXPECT_TRUE(Only("Awake hidden").empty() && Only("Start hidden").empty() && Only("Update hidden").empty());
  EXPECT_FALSE(hidden->activeSelf());

  hidden->SetActive(true);
  // No frame has run since SetActive, so Awake and OnEnable must have happened inside that call.
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"root", "hidden"}));
  EXPECT_EQ(Only("OnEnable").back(), "hidden");
  EXPECT_TRUE(Only("Start hidden").empty()) << "Start waits for the next frame";
  scene.RunFrame();
  EXPECT_EQ(Only("Start").back(), "hidden");
}

TEST_F(SceneTest, AnObjectHiddenByAnEarlierCreationStepWakesOnlyWhenShown) {
  Object* later = nullptr;
  scene.Build([&](Scene& s) {
    Probe& first = AddProbe(s.CreateObject("first"));
    later = &s.CreateObject("later");
    AddProbe(*later);
    // The hook is set after the probes are attached and still takes effect, because Build holds
    // the creation steps back until the builder's work is done. By then `later` exists, and the
    // Awake of `first` hides it before its own turn comes.
    first.onAwake = [&](Probe&) { later->SetActive(false); };
  });
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"first"}));
  later->SetActive(true);
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"first", "later"}));
  EXPECT_EQ(Only("OnEnable"), (std::vector<std::string>{"first", "later"}));
}

TEST_F(SceneTest, ActiveFlagsOwnAndInTree) {
  Object& root = scene.CreateObject("root");
  Object& child = scene.CreateObject("child", &root);
  root.SetActive(false);
  // Hiding a parent leaves the child's own flag alone; only the flag for the whole tree changes.
  // That is why showing the root again brings the child back without a call on the child.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(child.tag, "Untagged");
  EXPECT_TRUE(child.CompareTag("Untagged"));
  EXPECT_EQ(&root.GetChild(0), &child);
  // With one child, index 1 is the first one out of range. The cast discards the result, as only
  // the exception matters.
  EXPECT_THROW((void)root.GetChild(1), std::out_of_range);
}

// ---------------------------------------------------------------- removal

TEST_F(SceneTest, RemovalWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
  Object& keep = scene.CreateObject("keep");
  Object& root = scene.CreateObject("root");
  Object& child = scene.CreateObject("child", &root);
  Object& grandchild = scene.CreateObject("grandchild", &child);
  AddProbe(root);
  Probe& childProbe = AddProbe(child);
  AddProbe(grandchild);
  scene.RunFrame();
  const std::size_t before = scene.objectCount();

  // The Refs are taken while the objects are live, so they can be asked after the removal. The
  // plain references root, child and grandchild cannot tell that their objects have gone and must
  // not be used after the second frame.
  Ref<Object> rootRef = root;
  Ref<Object> grandRef = grandchild;
  Ref<Probe> probeRef = childProbe;
  // Removed from within a frame: the rest of the frame still sees it.
  Probe& remover = AddProbe(keep);
  bool seenAfterRemove = false;
  remover.onStart = [&](Probe&) {
    scene.Remove(root);
    seenAfterRemove = static_cast<bool>(rootRef) && static_cast<bool>(probeRef);
  };
  // Drops the notes of the first frame, in which all three probes of the subtree updated and would
  // spoil the check on Update below.
  journal.clear();
  scene.RunFrame();

  EXPECT_TRUE(seenAfterRemove) << "references hold until the end of the frame";
  EXPECT_EQ(Only("Update"), (std::vector<std::string>{"keep"})) << "the removed subtree falls silent as a whole";
  // Destruction runs from the leaves up, so a component's OnDestroy comes before that of the
  // components on its parent object.
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"grandchild", "child", "root"}));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(grandRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  // Three objects go: root, child and grandchild. The count is compared directly after the frame,
  // which shows that the removal was completed within it.
  EXPECT_EQ(scene.objectCount(), before - 3);
  EXPECT_EQ(keep.childCount(), 0u);
  EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(SceneTest, ObjectsKeptForTheProcessSurviveReplaceContents) {
  Object& kept = scene.CreateObject("kept");
  Object& keptChild = scene.CreateObject("kept.child", &kept);
  Object& level = scene.CreateObject("level");
  Object& nested = scene.CreateObject("nested", &level);
  nested.localPosition = {1.0f, 0.0f, 0.0f};
  level.localPosition = {0.0f, 0.0f, 5.0f};
  // Its parent is neither turned nor scaled, so the world position is the sum (0,0,5) + (1,0,0) =
  // (1,0,5). As a root the object has to carry that itself, or it would jump when the level goes.
  scene.KeepForProcess(nested);  // taken out to a root, where it stands
  scene.KeepForProcess(kept);
  Ref<Object> levelRef = level;

  scene.ReplaceContents([](Scene& s) { s.CreateObject("new level"); });

  // The old contents are gone as soon as ReplaceContents returns, with no frame run in between,
  // unlike an ordinary Remove.
  EXPECT_FALSE(levelRef);
  EXPECT_EQ(scene.Find("kept"), &kept);
  EXPECT_EQ(scene.Find("kept.child"), &keptChild);
  EXPECT_EQ(scene.Find("nested"), &nested);
  EXPECT_EQ(nested.parent(), nullptr);
  EXPECT_EQ(nested.position(), Vec3(1.0f, 0.0f, 5.0f));
  EXPECT_TRUE(nested.keptForProcess());
  EXPECT_NE(scene.Find("new level"), nullptr);
  // The four are kept, kept.child, nested and the new level. Only the parent was marked, so
  // keeping an object keeps its children too.
  EXPECT_EQ(scene.objectCount(), 4u);
}

TEST_F(SceneTest, FindReturnsTheFirstActiveObjectOfTheName) {
  Object& hidden = scene.CreateObject("GameManager");
  Object& underHidden = scene.CreateObject("GameManager", &scene.CreateObject("off"));
  Object& leaving = scene.CreateObject("GameManager");
  Object& live = scene.CreateObject("GameManager");
  Object& second = scene.CreateObject("GameManager");
  hidden.SetActive(false);
  // Each object ahead of `live` is passed over for a different reason: its own flag, a hidden
  // parent, or a pending removal. No frame runs here, so `leaving` is still waiting to be removed
  // when Find is called.
  underHidden.parent()->SetActive(false);
  scene.Remove(leaving);
  EXPECT_EQ(scene.Find("GameManager"), &live);
  live.SetActive(false);
  EXPECT_EQ(scene.Find("GameManager"), &second);
  EXPECT_EQ(scene.Find("Nobody"), nullptr);
}

// -------------------------------------------------------------- transform

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  // Each axis is compared as a plain number. Angles are not wrapped, so 359.9 and 0 count as far
  // apart, and expected angles must be given in the range the accessors return.
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(SceneTest, ParentingKeepsWorldPlacement) {
  Object& parent = scene.CreateObject("parent");
  parent.localPosition = {3.0f, 1.0f, -2.0f};
  parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  parent.localScale = Vec3(2.0f);
  Object& obj = scene.CreateObject("obj");
  obj.localPosition = {1.0f, 2.0f, 3.0f};
  obj.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  obj.localScale = Vec3(4.0f);

  // Keeping the world placement is the default, so the local values have to be worked out anew
  // against the moved, turned and scaled parent.
  obj.SetParent(&parent);
  ExpectNear(obj.position(), {1.0f, 2.0f, 3.0f});
  ExpectNear(obj.eulerAngles(), {0.0f, 30.0f, 0.0f}, 1e-3f);
  ExpectNear(obj.lossyScale(), Vec3(4.0f));
  // World scale 4 under a parent of scale 2 leaves a local scale of 2.
  ExpectNear(obj.localScale, Vec3(2.0f));
  // A world turn of 30 degrees under a parent turned by 90 needs a local turn of -60, which the
  // accessor reports as 300.
  ExpectNear(obj.localEulerAngles(), {0.0f, 300.0f, 0.0f}, 1e-3f);
  EXPECT_EQ(&parent.GetChild(0), &obj);

  obj.SetParent(nullptr);
  ExpectNear(obj.localPosition, {1.0f, 2.0f, 3.0f});

  // Without keeping the world placement, the local values stay.
  obj.SetParent(&parent, false);
  ExpectNear(obj.localPosition, {1.0f, 2.0f, 3.0f});
  ExpectNear(obj.position(), parent.TransformPoint({1.0f, 2.0f, 3.0f}));
}

TEST_F(SceneTest, ParentingRefusesCycles) {
  Object& a = scene.CreateObject("a");
  Object& b = scene.CreateObject("b", &a);
  // b is already a child of a, so this would close a loop. The call is ignored without an
  // exception, and both links stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

// ------------------------------------------------------------ frame order

// Notes each stage of the frame it takes part in, with the tweened x.
class Stages : public Component {
 public:
  // Must be set before the first frame, since Note writes through it without a null check. Start
  // is the first step to do so.
  Journal* journal = nullptr;
  void Start() override {
    Note("Start");
    // The routine runs at once up to its NextFrame wait, so its note comes in the frame after
    // Start. The tween lasts a single frame of 1/60 second, so it reaches x=10 in that same frame.
    StartRoutine(Late(this));
    scene().tweens().MoveTo(object(), {.x = 10.0f, .time = 1.0f / 60.0f});
  }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* stage) {
    journal->push_back(fmt::format("{} {} x={}", scene().clock().frame(), stage, object().localPosition.x));
  }
  static Routine Late(Stages* self) {
    co_await NextFrame();
    self->Note("routine");
    // Removal is deferred, so a routine can ask for the removal of the object that owns it and
    // still return normally.
    self->scene().Remove(self->object());
  }
};

TEST_F(SceneTest, OneFrameRunsStartsUpdatesRoutinesTweensThenRemovals) {
  Object& o = scene.CreateObject("o");
  o.AddComponent<Stages>().journal = &journal;
  Ref<Object> ref = o;
  scene.RunFrames(2);
  // The x values prove the order within frame 1: the update and the routine still read 0, so the
  // tween moves after them, and OnDestroy reads 10, so the removal comes after the tween.
  EXPECT_EQ(journal, (std::vector<std::string>{"0 Start x=0", "0 Update x=0", "1 Update x=0", "1 routine x=0",
                                               "1 OnDestroy x=10"}));
  EXPECT_FALSE(ref);
}

// A type that leaves Update alone, and one derived from it that does not.
class Quiet : public Component {};
// Deriving from Quiet matters: dropping the base type for its lack of an Update must not take this
// type along.
class Loud : public Quiet {
 public:
  Journal* journal = nullptr;
  void Update() override { journal->push_back(fmt::format("{} {}", scene().clock().frame(), object().name)); }
};

// Types without an Update of their own drop off the update list; that never
// costs a type with one its updates, their order, or a late start.
TEST_F(SceneTest, UpdatesReachEveryComponentWithAnUpdateOfItsOwnInCreationOrder) {
  // Each object gets a Quiet, and the loud ones a Loud after it, so both kinds are mixed in
  // creation order. Hiding comes last, when the components are already attached.
  auto make = [this](const char* name, bool loud, bool active = true) -> Object& {
    Object& o = scene.CreateObject(name);
    o.AddComponent<Quiet>();
    if (loud) o.AddComponent<Loud>().journal = &journal;
    o.SetActive(active);
    return o;
  };
  make("q1", false);
  Object& l1 = make("l1", true);
  make("q2", false);
  Object& late = make("late", true, false);  // shown from frame 2 on
  Object& l2 = make("l2", true);
  scene.RunFrames(2);
  late.SetActive(true);
  make("q3", false);
  make("l3", true);  // made after Quiet left the list
  scene.RunFrame();
  // Removed between frames, l1 already misses the updates of frame 3, although the removal itself
  // is only carried out in the course of that frame.
  scene.Remove(l1);
  scene.RunFrame();
  // Switches off the one component and leaves its object active, so this is a different way to
  // fall silent than hiding or removing.
  l2.GetComponent<Loud>()->SetEnabled(false);
  scene.RunFrame();
  // In frame 2 `late` appears between l1 and l2, the place given by its creation and not by when
  // it was shown. Frame 3 lacks l1, and frame 4 lacks l2 as well.
  EXPECT_EQ(journal, (Journal{"0 l1", "0 l2", "1 l1", "1 l2", "2 l1", "2 late", "2 l2", "2 l3", "3 late", "3 l2",
                              "3 l3", "4 late", "4 l3"}));
}

// ------------------------------------------------------------- pointers

class Finger : public Component, public PointerHandler {
 public:
  // Has to be set before the first pointer event, because Note writes through it unchecked.
  Journal* journal = nullptr;
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
  void Note(const char* what, const PointerEvent& e) {
    journal->push_back(
        fmt::format("{} {} {},{} d{},{}", object().name, what, e.position.x, e.position.y, e.delta.x, e.delta.y));
  }
};

TEST_F(SceneTest, PointerEventsReachActiveHandlersAtOnce) {
  Object& a = scene.CreateObject("a");
  Object& off = scene.CreateObject("off");
  a.AddComponent<Finger>().journal = &journal;
  off.AddComponent<Finger>().journal = &journal;
  off.SetActive(false);
  scene.RunFrame();
  scene.DeliverPointer(PointerKind::Down, {10, 20});
  scene.DeliverPointer(PointerKind::Drag, {15, 18});
  scene.DeliverPointer(PointerKind::Up, {15, 18});
  scene.DeliverPointer(PointerKind::EndDrag, {15, 18});
  // The delta is the way from the previous event: 15-10=5 and 18-20=-2 for the drag. The release
  // and the end of the drag happen on the same spot and give 0. No frame runs between the
  // deliveries, so the handlers are called directly.
  EXPECT_EQ(journal, (std::vector<std::string>{"a down 10,20 d0,0", "a drag 15,18 d5,-2", "a up 15,18 d0,0",
                                               "a end 15,18 d0,0"}));
}

TEST_F(SceneTest, ADragOrReleaseThatNoPressBeganIsDropped) {
  scene.CreateObject("a").AddComponent<Finger>().journal = &journal;
  scene.RunFrame();
  scene.DeliverPointer(PointerKind::Drag, {15, 18});  // from any event source: no press yet
  scene.DeliverPointer(PointerKind::Up, {15, 18});
  scene.DeliverPointer(PointerKind::EndDrag, {15, 18});
  EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);

  scene.DeliverPointer(PointerKind::Down, {10, 20});
  scene.DeliverPointer(PointerKind::Drag, {12, 20});
  scene.DeliverPointer(PointerKind::Up, {12, 20});
  scene.DeliverPointer(PointerKind::EndDrag, {12, 20});
  scene.DeliverPointer(PointerKind::Drag, {30, 30});  // after the release
  scene.DeliverPointer(PointerKind::Up, {30, 30});
  // A new press starts the deltas afresh. The drag after it gives 41-40=1 and 42-40=2, measured
  // neither from the end of the last gesture nor from the dropped events at 30,30.
  scene.DeliverPointer(PointerKind::Down, {40, 40});
  scene.DeliverPointer(PointerKind::Drag, {41, 42});
  EXPECT_EQ(journal, (std::vector<std::string>{"a down 10,20 d0,0", "a drag 12,20 d2,0", "a up 12,20 d0,0",
                                               "a end 12,20 d0,0", "a down 40,40 d0,0", "a drag 41,42 d1,2"}));
}

TEST_F(SceneTest, APressOnAShownButtonBelongsToTheButtonForTheWholeGesture) {
  scene.CreateObject("a").AddComponent<Finger>().journal = &journal;
  Object& b = scene.CreateObject("button");
  // Puts the button on the very point that is pressed below. The drag and release are 10 and 5
  // units off, and they still must not reach the Finger.
  b.localPosition = {270, 480, 0};
  Button& button = b.AddComponent<Button>();
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  scene.RunFrame();
  scene.DeliverPointer(PointerKind::Down, {270, 480});
  scene.DeliverPointer(PointerKind::Drag, {280, 485});
  scene.DeliverPointer(PointerKind::Up, {280, 485});
  scene.DeliverPointer(PointerKind::EndDrag, {280, 485});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);

  button.interactable = false;  // a button that takes no presses lets them through
  scene.DeliverPointer(PointerKind::Down, {270, 480});
  EXPECT_EQ(clicks, 1);
  // The single entry is the press itself, which now reaches the Finger, while the click count
  // stays at 1.
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace platform
