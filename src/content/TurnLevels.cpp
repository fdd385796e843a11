/*
 * Turns plain board descriptions into playable turn levels. Small helpers write down walls and
 * hand traces in pad coordinates. BuildTurnLevel puts a board, two figures, an opponent controller
 * and the turn driver under one root, then links them to each other. TurnPack wraps each
 * description in a template that builds its level when called, and keeps a copy of the
 * descriptions for looking up hand paths.
 */
#include "content/TurnLevels.h"

#include "board/GameBoard.h"
#include "content/BoardTemplates.h"
#include "content/Meshes.h"
#include "figures/EnemyController.h"
#include "figures/PadFigureMotion.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "round/LevelCont.h"

namespace fenceline::content {

namespace {

using platform::MeshShape;
using platform::Object;
using platform::Scene;
using platform::Vec3;
using platform::Vec4;

// The count of turns left stands in the band below the board, under the
// instruction, in screen pixels: the band above holds the moves label and
// the first-rounds prompt.
constexpr platform::Vec2 kTurnsTextAt{270.0f, 20.0f};
constexpr Vec4 kTurnsInk{0.13f, 0.16f, 0.22f, 1.0f};

}  // namespace

Vec3 PadPoint(int c, int r) {
  // Pads are 1.3 apart, with c running along z and r along x, so pad (3, 1) is at x = -1.95 + 1.3
  // = -0.65 and z = -4.0 + 3.9 = -0.1.
  return {-1.95f + 1.3f * static_cast<float>(r), 0.0f, -4.0f + 1.3f * static_cast<float>(c)};
}

std::vector<FixedWalls::Wall> Across(int c, std::initializer_list<int> columns) {
  std::vector<FixedWalls::Wall> out;
  // The flag picks the pad's edge: false is the wall under it, true, as in Along, the wall to its
  // right. Across(2, {0, 1}) gives {2, 0, false} and {2, 1, false}.
  for (int r : columns) out.push_back({c, r, false});
  return out;
}

std::vector<FixedWalls::Wall> Along(int r, std::initializer_list<int> rows) {
  std::vector<FixedWalls::Wall> out;
  for (int c : rows) out.push_back({c, r, true});
  return out;
}

std::vector<FixedWalls::Wall> Join(std::initializer_list<std::vector<FixedWalls::Wall>> parts) {
  std::vector<FixedWalls::Wall> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<Vec3> Trace(std::initializer_list<TurnController::Cell> pads) {
  std::vector<Vec3> out;
  for (const auto& p : pads) out.push_back(PadPoint(p.c, p.r));
  return out;
}

std::vector<Vec3> SwipeTrace(TurnController::Cell from, float dx, float dz) {
  const Vec3 p = PadPoint(from.c, from.r);
  return {p, {p.x + dx * 0.5f, p.y, p.z + dz * 0.5f}, {p.x + dx, p.y, p.z + dz}};
}

Object& PadFigureTemplate(Scene& scene, int colourId) {
  Object& root = scene.CreateObject("PadFigure" + std::to_string(colourId));
  // Held while it stands; a move frees it, so that walls stop it.
  auto& rb = root.AddComponent<platform::RigidBody>();
  rb.isKinematic = true;
  rb.mass = 1.0f;
  rb.angularDamping = 0.0f;
  // With x and z locked, a collision can turn the figure about the vertical but cannot tip it
  // over.
  rb.freezeRotationX = true;
  rb.freezeRotationZ = true;
  rb.neverSleep = true;
  // The root stands kStandHeight above the pad's top, so a centre at half the capsule's height
  // less kStandHeight sets its bottom level with the pad, and the last 0.002 lifts it clear.
  auto& capsule = root.AddComponent<platform::CapsuleCollider>();
  capsule.radius = kPadFigureRadius;
  capsule.height = kPadFigureHeight;
  // Its feet just clear the pad's top.
  capsule.center = {0.0f, kPadFigureHeight * 0.5f - kStandHeight + 0.002f, 0.0f};
  capsule.friction = 0.0f;
  capsule.restitution = 0.0f;  // it stops at a wall rather than bouncing off
  auto& anim = root.AddComponent<platform::Animator>();

  Object& stick = scene.CreateObject("Stickman", &root);
  // The mesh hangs at the capsule's centre, not at the root, because AddFigureMesh and
  // FigureMarkHeight both measure from there.
  stick.localPosition = capsule.center;
  auto& body = AddFigureMesh(stick, kPadFigureHeight, kPadFigureRadius, Mat("PadFigure", {0.5f, 0.5f, 0.5f, 1.0f}));
  // The crowd's mark on the head, grown with the figure: the two are told
  // apart without their colour (the player's a dot, the opponent's a stripe).
  AddFigureMark(scene, stick, colourId, FigureMarkHeight(kPadFigureHeight), kPadFigureRadius / kFigureRadius);

  auto& person = root.AddComponent<People>();
  person.stickMr = body;
  for (const Vec4& c : FigurePalette()) person.peopleColors.push_back(Mat("PadFigureColour", c));
  person.rb = rb;
  person.stickman = stick;
  person.charAnimator = anim;
  // Setup comes after the palette and the links above are filled in; anything it is to use has to
  // be set before this call.
  person.Setup(colourId);

  auto& motion = root.AddComponent<PadFigureMotion>();
  motion.person = person;
  return root;
}

Object& BuildTurnLevel(Scene& scene, const TurnLevel& level) {
  Object& root = scene.CreateObject(level.name);
  auto& content = root.AddComponent<LevelCont>();
  content.tutorialResetsInPlace = false;
  Object& board = AddBoard(scene, root);
  board.GetComponent<GameBoard>()->bombs = std::vector<GameBoard::Bomb>{};
  board.AddComponent<FixedWalls>().walls = level.walls;

  Object& player = scene.Spawn([](Scene& s) -> Object& { return PadFigureTemplate(s, 0); }, &root);
  Object& opponent = scene.Spawn([](Scene& s) -> Object& { return PadFigureTemplate(s, 1); }, &root);

  Object& enemyObj = scene.CreateObject("EnemyController", &root);
  auto& enemy = enemyObj.AddComponent<EnemyController>();
  // The level and the turn driver below are given this same controller, so both deal with one
  // opponent.
  content.enemyCont = enemy;

  Object& turnsObj = scene.CreateObject("TurnsText", &root);
  turnsObj.localPosition = {kTurnsTextAt.x, kTurnsTextAt.y, 0.0f};
  auto& turnsText = turnsObj.AddComponent<platform::Text>();
  turnsText.fontSize = 24.0f;
  turnsText.color = kTurnsInk;
  turnsText.size = {500.0f, 40.0f};
  turnsText.sortOrder = 10;

  // The driver comes after the board, so that it starts on a built board.
  auto& turns = scene.CreateObject("TurnController", &root).AddComponent<TurnController>();
  turns.enemy = enemy;
  turns.playerFigure = player.GetComponent<People>();
  turns.opponentFigure = opponent.GetComponent<People>();
  turns.playerStart = level.player;
  turns.opponentStart = level.opponent;
  turns.turnLimit = level.turnLimit;
  turns.firstMoves = level.firstMoves;
  turns.turnsText = turnsText;
  // The figures are spawned before the driver exists, so their link back to it can only be set
  // here, once all three are there.
  player.GetComponent<PadFigureMotion>()->turns = turns;
  opponent.GetComponent<PadFigureMotion>()->turns = turns;
  return root;
}

Pack TurnPack(std::string name, int gameType, std::string prompt, std::vector<TurnLevel> levels) {
  Pack pack;
  pack.name = std::move(name);
  pack.gameType = gameType;
  pack.prompt = std::move(prompt);
  for (const TurnLevel& level : levels) {
    // The level is captured by value, so the template stays valid after the argument is gone and
    // can be run more than once.
    pack.levels.emplace_back([level](Scene& s) -> Object& { return BuildTurnLevel(s, level); });
  }
  pack.handPath = [levels](int index) {
    // A negative index becomes a huge unsigned value, so the single bound check below catches it
    // too: -1 and levels.size() both give an empty path.
    const auto i = static_cast<std::size_t>(index);
    return i < levels.size() ? levels[i].hand : std::vector<Vec3>{};
  };
  return pack;
}

}  // namespace fenceline::content
