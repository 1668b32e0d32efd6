/*
 * Covers two ways of calling code indirectly: an Event that keeps listeners in order, and an
 * ActionRegistry that turns a name and constant arguments into a callable action. Binding checks
 * the name, the argument count and the types up front, so a mistake comes back as an error text
 * before anything runs.
 */
#include <gtest/gtest.h>

#include "engine/core/ActionRegistry.h"
#include "engine/core/Event.h"

using namespace engine;

TEST(EventTest, ListenersRunInOrderAndChangesDuringInvokeApplyNextTime) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the lambda, which captures it by reference and needs the id that AddListener
  // returns only afterwards.
  Event<int>::ListenerId second = 0;
  event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
  second = event.AddListener([&](int v) {
    calls.push_back("second " + std::to_string(v));
    event.RemoveListener(second);
    event.AddListener([&](int) { calls.push_back("added"); });
  });
  event.Invoke(1);
  event.Invoke(2);
  // The listener added during the first Invoke is silent until the second, by which time the one
  // that removed itself is gone.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2", "added"}));
}

TEST(ActionRegistryTest, BindsNamesWithConstantArgumentsAndNamesWhatIsWrong) {
  struct Ctx { int value = 0; };
  ActionRegistry<Ctx> reg;
  reg.Register("DiceyAdditional", {ArgKind::Int}, [](Ctx& c, const std::vector<ActionArg>& a) {
    c.value += std::get<int>(a[0]);
  });
  reg.Register("DestroyCard", {ArgKind::Float}, [](Ctx& c, const std::vector<ActionArg>& a) {
    c.value = static_cast<int>(std::get<float>(a[0]) * 10);
  });
  Ctx ctx;
  auto add = reg.Bind("DiceyAdditional", {2});
  ASSERT_TRUE(add) << add.error;
  add.action(ctx);
  add.action(ctx);
  EXPECT_EQ(ctx.value, 4);
  auto destroy = reg.Bind("DestroyCard", {1});  // an int where a float is expected is fine
  ASSERT_TRUE(destroy);
  destroy.action(ctx);
  // The int 1 reached the action as 1.0f, and 1.0 * 10 = 10.
  EXPECT_EQ(ctx.value, 10);

  struct Bad { const char* name; std::vector<ActionArg> args; const char* message; };
  for (const Bad& b : std::vector<Bad>{
           {"DiceFly", {}, "unknown action \"DiceFly\""},
           {"DiceyAdditional", {}, "action \"DiceyAdditional\" takes 1 argument(s), got 0"},
           {"DiceyAdditional", {true}, "action \"DiceyAdditional\": argument 1 must be int"},
       }) {
    auto r = reg.Bind(b.name, b.args);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, b.message);
  }
}
