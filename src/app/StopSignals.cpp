#include "app/StopSignals.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace fenceline {

namespace {

// Lock-free, so the handler may touch it.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM};

void SetDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

extern "C" void OnStopSignal(int signal) {
  // Only async-signal-safe calls here: an atomic exchange, sigaction, raise.
  if (pending.exchange(signal) != 0) {
    SetDefault(signal);
    raise(signal);  // delivered with the default action once this handler returns
  }
}

}  // namespace

void StopSignals::Install() {
  sigset_t both;
  sigemptyset(&both);
  for (int s : kSignals) sigaddset(&both, s);
  for (int s : kSignals) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_mask = both;  // the handler is never interrupted by the other one
    action.sa_flags = SA_RESTART;
    sigaction(s, &action, nullptr);
  }
  sigprocmask(SIG_UNBLOCK, &both, nullptr);
}

int StopSignals::Pending() { return pending.load(); }

void StopSignals::EndAsSignalled(int signal) {
  SetDefault(signal);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
  raise(signal);
  std::_Exit(128 + signal);  // not reached unless the signal's default is to go on
}

}  // namespace fenceline
