/*
 * Dresses a figure by the colour id of its People, then gives its body speed limits and one level
 * kick.
 */
#include "figures/CrowdMember.h"

#include <cmath>
#include <numbers>

#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Render.h"

namespace fenceline {

void CrowdMember::Start() {
  People* person = object().GetComponent<People>();
  const int id = person ? person->personId : -1;
  if (id >= 0 && id < static_cast<int>(hats.size()) && hats[static_cast<std::size_t>(id)]) {
    hats[static_cast<std::size_t>(id)]->SetActive(true);
  }
  if (person && person->charAnimator) person->charAnimator->Play("Running");

  platform::RigidBody* rb = object().GetComponent<platform::RigidBody>();
  // A figure without a body still gets its hat and its run.
  if (!rb) return;
  rb->maxGroundSpeed = maxHorizontal;
  rb->maxRiseSpeed = maxUp;
  rb->maxFallSpeed = maxDown;
  const float angle = Random().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // Cosine and sine keep the kick's length at spawnSpeed: at 5, angle 0 gives (5, 0, 0).
  rb->SetVelocity({spawnSpeed * std::cos(angle), 0.0f, spawnSpeed * std::sin(angle)});
}

}  // namespace fenceline
