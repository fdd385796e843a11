#pragma once
// The motion driver of a walker: moves a running walker of a figure group
// over the floor, one frame at a time, in the frame loop's driver stage.
//
// A held, running walker goes along its direction at `speed`, or at
// `speedFast` for the 0.3 s after an arrow hit. It keeps to the centre line
// of its lane: an arrow's trigger sets the new direction as soon as it is
// grazed, but the walker takes it only at the arrow's centre, carrying the
// rest of that frame's step into the new lane. A walker whose body has been
// freed is left to gravity, with a little of its pace carried forward so it
// tips into the hole rather than hovering on the rim; one that has stopped
// stays where it is, standing if it has not failed.
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class Object;
}

namespace fenceline {

class People;

class WalkerMotion : public platform::Component {
 public:
  platform::Ref<People> person;  // scene: the walker it moves
  // Forward speed a freed walker keeps as it drops, units a second.
  float fallCarry = 1.0f;

  void Update() override;
  void OnTriggerEnter(platform::Object& other) override;

  // The way the walker is going now (it lags `currentDir` until the arrow's
  // centre), and whether it is being walked.
  platform::Vec3 heading() const { return heading_; }
  bool walking() const { return walking_; }

 private:
  bool walking_ = false;
  bool stopLogged_ = false;
  platform::Vec3 heading_{0.0f};
  std::optional<platform::Vec3> turnAt_;
};

}  // namespace fenceline
