/*
 * Tests routines, the coroutines a component starts and the Runtime resumes during its frames.
 * StartRoutine runs the first part immediately; after that each wait hands control back until a
 * later Step, and game time decides when a timed wait is over. Host counts the parts it has run in
 * steps, which the tests read to see how far a routine has got. A routine belongs to its component
 * and ends when the node is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Host : public Component {
 public:
  int steps = 0;
  double resumedAt = -1;

  Routine WaitThenMark(double seconds) {
    ++steps;
    co_await Wait(seconds);
    resumedAt = runtime().time.time;
    ++steps;
  }
  // Adds three to steps: at the start, a frame later, and after a further 0.1 s.
  Routine Inner() {
    ++steps;
    co_await NextFrame();
    ++steps;
    co_await Wait(0.1);
    ++steps;
  }
  Routine Outer() {
    co_await Inner();
    ++steps;  // the parent continues after the sub-routine's waits
    co_await NextFrame();
    ++steps;
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
};

struct RoutineTest : ::testing::Test {
  Runtime rt;
  Host* host = rt.CreateRoot("host")->AddComponent<Host>();
  // Runs n frames of exactly 1/60 s, so waits can be counted in frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(1.0 / 60.0);
  }
};

TEST_F(RoutineTest, FirstPartRunsAtOnceAndWaitUsesGameTime) {
  auto h = host->StartRoutine(host->WaitThenMark(0.5));
  EXPECT_EQ(host->steps, 1) << "the first part runs inside StartRoutine";
  EXPECT_TRUE(h.Running());
  // 29 frames are 0.483 s, just short of the wait; two more make 0.517 s.
  Frames(29);
  EXPECT_EQ(host->steps, 1);
  Frames(2);
  EXPECT_EQ(host->steps, 2);
  EXPECT_GE(host->resumedAt, 0.5 - 1e-9);
  EXPECT_LT(host->resumedAt, 0.5 + 2.0 / 60.0);
  EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, GameTimeStopsWhileThePlatformPausesTheGame) {
  host->StartRoutine(host->WaitThenMark(0.5));
  Frames(15);
  const double before = rt.time.time;
  rt.NotifyPause(true);
  Frames(120);  // two seconds with the window in the background
  EXPECT_EQ(rt.time.time, before);
  EXPECT_EQ(rt.time.deltaTime, 0.f);
  EXPECT_EQ(host->steps, 1);
  rt.NotifyPause(false);
  // The 120 paused frames do not count: 15 + 14 = 29 frames is still short of 0.5 s, and the next
  // two pass it.
  Frames(14);
  EXPECT_EQ(host->steps, 1);
  Frames(2);
  EXPECT_EQ(host->steps, 2);
}

TEST_F(RoutineTest, ZeroWaitStillResumesNextFrame) {
  host->StartRoutine(host->WaitThenMark(0.0));
  EXPECT_EQ(host->steps, 1);
  Frames(1);
  EXPECT_EQ(host->steps, 2);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheInnermostThenHandBack) {
  host->StartRoutine(host->Outer());
  EXPECT_EQ(host->steps, 1);
  Frames(1);
  EXPECT_EQ(host->steps, 2);
  ASSERT_TRUE(rt.RunUntil([&] { return host->steps >= 3; }, 0.2));
  EXPECT_EQ(host->steps, 4) << "inner finished, outer resumed in the same phase";
  Frames(1);
  EXPECT_EQ(host->steps, 5);
  EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsRoutines) {
  host->StartRoutine(host->Forever());
  Frames(3);
  // One part inside StartRoutine and one in each of three frames.
  EXPECT_EQ(host->steps, 4);
  host->node()->SetActive(false);
  Frames(3);
  EXPECT_EQ(host->steps, 4);
  EXPECT_EQ(rt.Routines().Count(), 0u);

  // Reactivating does not bring the stopped routine back, so a new one is started.
  host->node()->SetActive(true);
  auto h = host->StartRoutine(host->Forever());
  EXPECT_TRUE(h.Running());
  host->node()->Destroy();
  Frames(1);
  EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndRefusedOnInactiveNode) {
  auto h = host->StartRoutine(host->Forever());
  Frames(2);
  host->StopRoutine(h);
  EXPECT_FALSE(h.Running());
  const int at = host->steps;
  Frames(2);
  EXPECT_EQ(host->steps, at);

  std::vector<std::string> warnings;
  core_log::SetSink([&](core_log::Level, const std::string& m) { warnings.push_back(m); });
  host->node()->SetActive(false);
  auto refused = host->StartRoutine(host->Forever());
  EXPECT_FALSE(refused.Running());
  EXPECT_EQ(host->steps, at) << "not even the first part runs";
  EXPECT_EQ(warnings.size(), 1u);
  // The sink refers to the local vector and must be removed before that goes out of scope.
  core_log::SetSink(nullptr);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLineNotTheFrameLoop) {
  std::vector<std::string> errors;
  core_log::SetSink([&](core_log::Level, const std::string& m) { errors.push_back(m); });
  host->StartRoutine(host->Throws(), "Throws");
  // The first frame resumes the routine and it throws there; the second shows that the loop goes
  // on.
  EXPECT_NO_THROW(Frames(2));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  core_log::SetSink(nullptr);
}

}  // namespace
