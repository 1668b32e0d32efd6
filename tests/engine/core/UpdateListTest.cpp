// The per-frame hooks go only to components that override them, kept on lists as components are
// added, disabled, enabled again and destroyed, also in the middle of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

class Ticker : public Component {
 public:
  explicit Ticker(std::string id) : id_(std::move(id)) {}
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (gLog) gLog->push_back(id_);
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (gLog) gLog->push_back(id_ + ".late");
  }

 private:
  std::string id_;
};

class Idle : public Component {};

TEST(UpdateList, HooksFollowComponentsAddedDisabledEnabledAndDestroyedMidFrame) {
  std::vector<std::string> log;
  gLog = &log;
  Runtime rt;
  Node* node = rt.CreateRoot("N");
  auto* a = node->AddComponent<Ticker>("a");
  auto* b = node->AddComponent<Ticker>("b");
  for (int i = 0; i < 50; ++i) node->AddComponent<Idle>();
  auto frame = [&] {
    log.clear();
    rt.Step(1.0 / 60.0);
    return log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a", "b", "a.late", "b.late"}));
  EXPECT_EQ(rt.UpdateCount(), 2u) << "components without Update are off the list after their first frame";
  EXPECT_EQ(rt.LateUpdateCount(), 2u);

  Ticker* c = nullptr;
  a->onUpdate = [&] {
    b->SetEnabled(false);                    // later on the list: skipped from now on
    c = node->AddComponent<Ticker>("c");     // starts next frame
    a->onUpdate = nullptr;
  };
  EXPECT_EQ(frame(), (Log{"a", "a.late"}));
  EXPECT_EQ(frame(), (Log{"a", "c", "a.late", "c.late"}));
  EXPECT_EQ(rt.FixedUpdateCount(), 0u) << "after the first fixed steps, nobody is left on that list";

  a->onUpdate = [&] {
    b->SetEnabled(true);  // back on the list, from the next frame
    c->Destroy(c);        // destroyed at the end of this frame: it still runs now
    a->onUpdate = nullptr;
  };
  EXPECT_EQ(frame(), (Log{"a", "c", "a.late", "c.late"}));
  EXPECT_EQ(frame(), (Log{"a", "b", "a.late", "b.late"}));

  a->onUpdate = [&] {
    node->SetActive(false);  // every component of the node leaves at once
  };
  EXPECT_EQ(frame(), (Log{"a"}));
  a->onUpdate = nullptr;
  node->SetActive(true);
  EXPECT_EQ(frame(), (Log{"a", "b", "a.late", "b.late"}));
  node->Destroy();
  frame();
  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(rt.UpdateCount(), 0u);
  gLog = nullptr;
}

}  // namespace
