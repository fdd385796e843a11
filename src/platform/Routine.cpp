/*
 * Keeps coroutine frames in reusable slots and resumes them by frame number. Create takes the
 * frame out of a Routine and Run resumes it; a wait reached inside calls ScheduleFrames, which
 * pushes a heap entry with the due frame and a fresh number. ResumeDue pops the due entries and
 * calls Run again. Stopping or freeing a slot does not search the heap: the slot's number changes,
 * and the old entry is skipped when it is popped. Handles look a slot up by index and generation,
 * so the handle of an ended routine finds nothing.
 */
#include "platform/Routine.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Step.h"

namespace platform {

namespace {
// Serves as the "less" of the standard heap functions, which puts the smallest frame in front and,
// on equal frames, the wait set first: (10, 7) comes out before (10, 9), and both before (11, 2).
bool Later(const auto& a, const auto& b) { return a.frame != b.frame ? a.frame > b.frame : a.seq > b.seq; }
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Called from within Run's resume, while the slot is still Running. It only records the wait; Run
// sets the Waiting state once control is back there.
void Wait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.scheduler->ScheduleFrames(p.slot, p.scheduler->clock_.DueFrame(seconds) - p.scheduler->clock_.frame());
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.scheduler->ScheduleFrames(p.slot, p.scheduler->clock_.nextFrame() - p.scheduler->clock_.frame());
}

bool RoutineHandle::Exists() const { return scheduler_ && scheduler_->Find(slot_, gen_) != nullptr; }

bool RoutineHandle::IsRunning() const {
  if (!scheduler_) return false;
  const auto* s = scheduler_->Find(slot_, gen_);
  return s && (s->state == RoutineScheduler::State::Waiting ||
               (s->state == RoutineScheduler::State::Running && !s->stopRequested));
}

void RoutineHandle::Stop() const {
  if (!scheduler_) return;
  auto* s = scheduler_->Find(slot_, gen_);
  if (!s) return;
  if (s->state == RoutineScheduler::State::Running) {
    s->stopRequested = true;  // takes effect when it next suspends
  } else if (s->state == RoutineScheduler::State::Waiting) {
    s->state = RoutineScheduler::State::Stopped;
    scheduler_->Invalidate(*s);  // its heap entry goes stale
  }
}

void RoutineHandle::Start(Object* newOwner) const {
  if (!scheduler_) return;
  auto* s = scheduler_->Find(slot_, gen_);
  if (!s) return;
  if (newOwner) s->owner = detail::IdOf(*newOwner);
  if (s->state == RoutineScheduler::State::Running) {
    // Started during its own run, it only cancels a pending stop: resuming a coroutine that is not
    // suspended is undefined behaviour.
    s->stopRequested = false;
    return;
  }
  if (s->state == RoutineScheduler::State::Waiting) return;  // already running
  scheduler_->Run(slot_);
}

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

std::uint32_t RoutineScheduler::Allocate() {
  if (!free_.empty()) {
    const std::uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

// Release moves ownership of the frame to the slot. The promise must know its scheduler and slot
// before the first resume, because the awaiters reach ScheduleFrames through it. An empty routine
// gives an unset handle.
RoutineHandle RoutineScheduler::Create(Object& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const std::uint32_t i = Allocate();
  Slot& s = slots_[i];
  s.handle = h;
  s.owner = detail::IdOf(owner);
  s.state = State::Idle;
  s.stopRequested = false;
  h.promise().scheduler = this;
  h.promise().slot = i;
  return RoutineHandle(this, i, s.generation);
}

RoutineHandle RoutineScheduler::Start(Object& owner, Routine routine) {
  RoutineHandle handle = Create(owner, std::move(routine));
  handle.Start();
  return handle;
}

RoutineScheduler::Slot* RoutineScheduler::Find(std::uint32_t slot, std::uint32_t gen) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return s.generation == gen && s.state != State::Free ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(std::uint32_t slot, std::uint32_t gen) const {
  return const_cast<RoutineScheduler*>(this)->Find(slot, gen);
}

void RoutineScheduler::ScheduleFrames(std::uint32_t slot, std::int64_t frames) {
  Slot& s = slots_[slot];
  s.dueFrame = clock_.frame() + frames;
  s.waitSeq = nextSeq_++;
  heap_.push_back({s.dueFrame, s.waitSeq, slot});
  std::push_heap(heap_.begin(), heap_.end(), [](const Due& a, const Due& b) { return Later(a, b); });
}

void RoutineScheduler::Run(std::uint32_t slot) {
  Slot& s0 = slots_[slot];
  s0.state = State::Running;
  s0.stopRequested = false;
  // ScheduleFrames gives the slot a new number, so comparing with this one after the resume shows
  // whether the routine set a wait.
  const std::uint64_t seqBefore = s0.waitSeq;
  Routine::Handle h = s0.handle;
  h.resume();
  // slots_ may have grown while it ran: take the slot afresh.
  Slot& s = slots_[slot];
  // A finished frame stays suspended at its end, so the promise can still be read for a fault
  // before Free destroys it.
  if (h.done()) {
    if (h.promise().fault) ReportFault(s.owner, h.promise().fault);
    Free(slot);
    return;
  }
  const bool waited = s.waitSeq != seqBefore;
  // Without a wait nothing would resume the routine, so it counts as stopped. After a stop request
  // the wait just set is made stale, and a later Start goes on past it at once.
  if (s.stopRequested || !waited) {
    s.state = State::Stopped;
    Invalidate(s);
  } else {
    s.state = State::Waiting;
  }
  s.stopRequested = false;
}

// A routine ended by a fault: one line in its owner's debug log.
void RoutineScheduler::ReportFault(ObjectId owner, std::exception_ptr fault) {
  Object* o = ObjectRegistry::Get().Resolve(owner);
  if (o == nullptr) return;
  o->scene().services().log.Write(StepFaultLine(o->name, "routine", fault));
}

void RoutineScheduler::Free(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.handle) s.handle.destroy();
  s.handle = {};
  s.state = State::Free;
  s.owner = {};
  // Handles given out earlier carry the old generation, so they no longer match when the slot is
  // reused.
  ++s.generation;
  Invalidate(s);
  free_.push_back(slot);
}

void RoutineScheduler::ResumeDue() {
  const std::int64_t now = clock_.frame();
  auto later = [](const Due& a, const Due& b) { return Later(a, b); };
  while (!heap_.empty() && heap_.front().frame <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const Due due = heap_.back();
    heap_.pop_back();
    Slot& s = slots_[due.slot];
    if (s.state != State::Waiting || s.waitSeq != due.seq) continue;  // stopped or rescheduled
    if (!ObjectRegistry::Get().Alive(s.owner)) continue;              // owner gone: destroyed at removal
    Run(due.slot);
  }
}

void RoutineScheduler::DestroyOrphans() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // A Running routine is passed over because destroying a coroutine that is not suspended is
    // undefined behaviour.
    if (s.state != State::Free && s.state != State::Running && !ObjectRegistry::Get().Alive(s.owner)) Free(i);
  }
}

void RoutineScheduler::DestroyAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].state != State::Free) Free(i);
  }
  heap_.clear();
}

std::size_t RoutineScheduler::liveCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state != State::Free; }));
}

}  // namespace platform
