#pragma once
// Timed routines: C++20 coroutines resumed by the frame loop.
//
//   Routine GameManager::GoodRoundCheckRout() {
//     co_await Wait(2.0f);
//     FinishLevel(false);
//   }
//
// A Routine is created suspended. Starting it (RoutineScheduler::Start, or
// Component::StartRoutine) runs its steps up to the first wait at once.
// `co_await Wait(s)` resumes on the first frame whose game time has reached
// the target; `co_await NextFrame()` resumes on the next frame. A handle
// stops it; a stopped routine started again goes on where it stopped. Each
// routine belongs to an owner object and is destroyed with it.
//
// Rules for writing one: take parameters by value (never by reference), do
// not use lambda captures after a suspension, and never destroy a frame
// yourself: the scheduler destroys frames only while they are suspended.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/Ref.h"

namespace platform {

class RoutineScheduler;
class GameClock;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A fault ends the routine; the scheduler reports it.
    void unhandled_exception() { fault = std::current_exception(); }
    std::exception_ptr fault;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

// Waits `seconds` of game time. Zero or less waits one frame.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// A weak handle to a routine held by the scheduler. Copyable; reads as
// unset once the routine has ended or its owner has been removed.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Whether the handle was ever given a routine (it may have ended since).
  bool IsSet() const { return scheduler_ != nullptr; }
  // Whether the routine still exists (not finished, not destroyed).
  bool Exists() const;
  // Whether it is started and not stopped.
  bool IsRunning() const;
  // Stops it where it is. No effect on an ended routine.
  void Stop() const;
  // Starts it, or restarts it after a stop: runs on at once from where it
  // stopped, up to its next wait. An owner given here takes over the routine.
  void Start(Object* newOwner = nullptr) const;

 private:
  friend class RoutineScheduler;
  RoutineHandle(RoutineScheduler* s, std::uint32_t slot, std::uint32_t gen) : scheduler_(s), slot_(slot), gen_(gen) {}
  RoutineScheduler* scheduler_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes a routine without starting it.
  RoutineHandle Create(Object& owner, Routine routine);
  // Takes a routine and starts it at once.
  RoutineHandle Start(Object& owner, Routine routine);

  // Runs every routine whose wait ends on or before the current frame, in
  // the order their waits were set (earlier target first).
  void ResumeDue();
  // Destroys every routine owned by an object that is no longer alive.
  void DestroyOrphans();
  // Destroys every routine (the scene is going away).
  void DestroyAll();

  std::size_t liveCount() const;

 private:
  friend class RoutineHandle;
  friend struct Wait;
  friend struct NextFrame;
  enum class State : std::uint8_t { Free, Idle, Waiting, Stopped, Running };
  struct Slot {
    Routine::Handle handle{};
    ObjectId owner{};
    std::uint32_t generation = 1;
    State state = State::Free;
    bool stopRequested = false;
    std::int64_t dueFrame = 0;
    std::uint64_t waitSeq = 0;  // of the wait set last; 0: none (nextSeq_ never issues it)
  };
  struct Due {
    std::int64_t frame;
    std::uint64_t seq;
    std::uint32_t slot;
  };

  Slot* Find(std::uint32_t slot, std::uint32_t gen);
  const Slot* Find(std::uint32_t slot, std::uint32_t gen) const;
  void Run(std::uint32_t slot);
  void ScheduleFrames(std::uint32_t slot, std::int64_t frames);
  void Free(std::uint32_t slot);
  void ReportFault(ObjectId owner, std::exception_ptr fault);
  // Makes the slot's pending heap entry stale. The number must be a fresh
  // one: Run tells whether a routine waited by its wait number changing,
  // and a bumped old number could equal the next one a wait is given.
  void Invalidate(Slot& s) { s.waitSeq = nextSeq_++; }
  std::uint32_t Allocate();

  const GameClock& clock_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Due> heap_;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace platform
