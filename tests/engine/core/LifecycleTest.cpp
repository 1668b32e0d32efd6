// The runner's lifecycle and frame order, as a table of what each frame records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Null outside a running test, so hooks that fire while the fixture's Runtime is being destroyed,
// after TearDown, record nothing.
std::vector<std::string>* gLog = nullptr;
void Record(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

// Writes its id and the hook's name to the shared log for every lifecycle hook, so a test can
// compare the exact order of calls as a list of strings.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  bool routineOnStart = false;

 protected:
  void Awake() override { Record(id_ + ".Awake"); }
  void OnEnable() override { Record(id_ + ".OnEnable"); }
  void Start() override {
    Record(id_ + ".Start");
    if (routineOnStart) StartRoutine(Steps());
  }
  void FixedUpdate() override { Record(id_ + ".FixedUpdate"); }
  void Update() override { Record(id_ + ".Update"); }
  void LateUpdate() override { Record(id_ + ".LateUpdate"); }
  void OnDisable() override { Record(id_ + ".OnDisable"); }
  void OnDestroy() override { Record(id_ + ".OnDestroy"); }

 private:
  // Two waits cut this into three parts. Each part logs its own line, which shows where in the
  // frame the runner resumes a routine after each kind of wait.
  Routine Steps() {
    Record(id_ + ".routine-first-part");
    co_await NextFrame();
    Record(id_ + ".after-next-frame");
    co_await EndOfFrame();
    Record(id_ + ".after-end-of-frame");
  }
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog = &log;
    rt.renderPhase = [] { Record("render"); };
  }
  void TearDown() override { gLog = nullptr; }
  // Hands over the log and leaves it empty, so each check sees only what happened since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  Runtime rt;
};

TEST_F(LifecycleTest, FrameOrderTable) {
  Node* a = rt.CreateRoot("A");
  auto* rec = a->AddComponent<Recorder>("a");
  rec->routineOnStart = true;

  // A row runs its step, if it has one, and then the whole log since the row before must match.
  // The rows share one node and one clock, so their order matters and none can be moved or dropped
  // alone.
  struct FrameCase {
    const char* what;
    std::function<void()> before;
    std::vector<std::string> expected;
  };
  // The fixed step is 0.02 s. The 0.01 s frame is too short for one, and its remainder plus the
  // next 0.03 s makes 0.04 s, hence two fixed steps in that row.
  const std::vector<FrameCase> frames = {
      {"added to an active tree: Awake and OnEnable at once", nullptr, {"a.Awake", "a.OnEnable"}},
      {"first frame: Start before the fixed step, routine first part inside Start",
       [&] { rt.Step(0.02); },
       {"a.Start", "a.routine-first-part", "a.FixedUpdate", "a.Update", "a.LateUpdate", "render"}},
      {"second frame: next-frame wait after Update, end-of-frame wait after render",
       [&] { rt.Step(0.02); },
       {"a.FixedUpdate", "a.Update", "a.after-next-frame", "a.LateUpdate", "render", "a.after-end-of-frame"}},
      {"a short frame has no fixed step", [&] { rt.Step(0.01); }, {"a.Update", "a.LateUpdate", "render"}},
      {"the remainder is carried: two fixed steps", [&] { rt.Step(0.03); },
       {"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate", "render"}},
      {"deactivation", [&] { a->SetActive(false); }, {"a.OnDisable"}},
      {"inactive: no updates", [&] { rt.Step(0.02); }, {"render"}},
      {"reactivation: OnEnable only", [&] { a->SetActive(true); }, {"a.OnEnable"}},
      {"destroy is deferred to the end of the frame",
       [&] {
         // Destroy only marks the node: it still gets this frame's updates, and OnDisable and
         // OnDestroy follow the render.
         a->Destroy();
         rt.Step(0.02);
       },
       {"a.FixedUpdate", "a.Update", "a.LateUpdate", "render", "a.OnDisable", "a.OnDestroy"}},
  };
  for (const auto& f : frames) {
    if (f.before) f.before();
    EXPECT_EQ(Take(), f.expected) << f.what;
  }
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeAndStartWaitsForNextFrame) {
  Node* parent = rt.CreateRoot("P");
  parent->SetActive(false);
  Node* child = parent->CreateChild("C");
  child->AddComponent<Recorder>("c");
  // Under an inactive parent no hook runs on AddComponent; activating the parent then delivers
  // Awake and OnEnable together.
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

  // A component created during a frame starts in the next one.
  class Spawner : public Component {
   protected:
    void Update() override {
      // Without this guard another child would be created in each frame.
      if (done) return;
      done = true;
      node()->CreateChild("late")->AddComponent<Recorder>("late");
    }
    bool done = false;
  };
  rt.CreateRoot("S")->AddComponent<Spawner>();
  rt.Step(0.01);
  auto first = Take();
  EXPECT_EQ(std::count(first.begin(), first.end(), "late.Start"), 0);
  // Awake runs at once inside the Spawner's Update, while Start has to wait for the following
  // Step.
  EXPECT_NE(std::find(first.begin(), first.end(), "late.Awake"), first.end());
  rt.Step(0.01);
  auto second = Take();
  ASSERT_FALSE(second.empty());
  EXPECT_NE(std::find(second.begin(), second.end(), "late.Start"), second.end());
}

TEST_F(LifecycleTest, PrefabCopiesAreNamedCloneAndAwakeSeesTheWholeTree) {
  // The component is added before its sibling child exists. Awake can find "Face" only if the
  // prefab holds hooks back until the building function has finished, so running Awake straight
  // from AddComponent would fail this test.
  class NeedsChild : public Component {
   public:
    bool sawChild = false;

   protected:
    void Awake() override { sawChild = node()->Find("Face") != nullptr; }
  };
  Prefab die("Dicey", [](Node& root) {
    root.AddComponent<NeedsChild>();
    root.CreateChild("Face");
  });
  Node* copy = die.Instantiate(rt.CreateRoot("Pool"));
  EXPECT_EQ(copy->Name(), "Dicey(Clone)");
  EXPECT_TRUE(copy->GetComponent<NeedsChild>()->sawChild);
  EXPECT_TRUE(copy->GetComponent<NeedsChild>()->Awoken());
}

TEST_F(LifecycleTest, DeferredDestroyAndEmptyReferences) {
  Node* root = rt.CreateRoot("R");
  Node* card = root->CreateChild("Card_0");
  auto* rec = card->AddComponent<Recorder>("card");
  // A Ref turns empty once its target is destroyed, where a plain pointer would dangle. That is
  // why the checks after the destruction go through these and not through card or rec.
  Ref<Node> cardRef(card);
  Ref<Recorder> recRef(rec);
  Take();

  rt.Destroy(card, 0.5f);
  rt.Destroy(card, 0.5f);  // asking twice is harmless
  rt.Step(0.25);
  EXPECT_TRUE(cardRef) << "not due yet";
  // 0.25 s was short of the 0.5 s delay; 0.25 + 0.3 = 0.55 s is past it.
  rt.Step(0.3);
  EXPECT_FALSE(cardRef);
  EXPECT_FALSE(recRef);
  auto log2 = Take();
  // Two requests for the same node still lead to a single OnDestroy.
  EXPECT_EQ(std::count(log2.begin(), log2.end(), "card.OnDestroy"), 1);
  EXPECT_EQ(root->ChildCount(), 0u);

  // Destroying a parent empties references to its whole subtree.
  Node* a = root->CreateChild("a");
  Ref<Node> grandchild(a->CreateChild("b")->CreateChild("c"));
  a->Destroy();
  // Still set, since the destruction waits for the end of the next frame.
  EXPECT_TRUE(grandchild);
  rt.Step(0.01);
  EXPECT_FALSE(grandchild);
}

TEST_F(LifecycleTest, ScenesChangeAtTheEndOfTheFrameAndPersistentNodesSurvive) {
  rt.RegisterScene("First", [](Runtime& r) { r.CreateRoot("first-root"); });
  rt.RegisterScene("Second", [](Runtime& r) { r.CreateRoot("second-root")->AddComponent<Recorder>("second"); });
  rt.LoadSceneNow("First");
  Node* keeper = rt.CreateRoot("DDOL");
  rt.DontDestroyOnLoad(keeper);
  Ref<Node> keep(keeper), first(rt.FindByName("first-root"));
  Take();

  // Unlike LoadSceneNow, this only asks for the change; the active scene stays "First" until the
  // Step ends.
  rt.LoadScene("Second");
  EXPECT_EQ(rt.ActiveScene(), "First");
  rt.Step(0.01);
  EXPECT_EQ(rt.ActiveScene(), "Second");
  EXPECT_EQ(rt.ActiveSceneIndex(), 1);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(first);
  EXPECT_NE(rt.FindByName("second-root"), nullptr);
  // The render comes first because the new scene is built after it. Start is absent, as it belongs
  // to the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"render", "second.Awake", "second.OnEnable"}));
  // Scenes are also known by index in order of registration: "First" is 0 and "Second" is 1.
  rt.LoadScene(0);
  rt.Step(0.01);
  EXPECT_EQ(rt.ActiveScene(), "First");
}

TEST_F(LifecycleTest, TreeQueriesAndSiblingOrder) {
  Node* canvas = rt.CreateRoot("Canvas");
  canvas->SetTag("MainCanvas");
  Node* a = canvas->CreateChild("a");
  Node* b = canvas->CreateChild("b");
  Node* c = canvas->CreateChild("c");
  c->SetAsFirstSibling();
  EXPECT_EQ(canvas->GetChild(0), c);
  // Moving c to the front gives c, a, b, so a is at 1. Moving b to 0 then gives b, c, a.
  EXPECT_EQ(a->SiblingIndex(), 1);
  b->SetSiblingIndex(0);
  EXPECT_EQ(canvas->GetChild(0), b);
  EXPECT_EQ(rt.FindWithTag("MainCanvas"), canvas);
  Node* deep = a->CreateChild("x")->CreateChild("y");
  EXPECT_EQ(canvas->Find("a/x/y"), deep);
  EXPECT_EQ(canvas->Find("a/missing"), nullptr);
  deep->AddComponent<Recorder>("y");
  EXPECT_NE(canvas->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), deep->GetComponent<Recorder>());
  a->SetActive(false);
  // The search skips inactive nodes, and y is under the inactive a; passing true includes them.
  EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);

  // Reparenting keeps the world position when asked to.
  a->SetActive(true);
  a->transform.position = {100, 0};
  b->transform.position = {0, 50};
  deep->SetParent(b, true);
  EXPECT_EQ(deep->Parent(), b);
  EXPECT_FLOAT_EQ(deep->WorldPosition().x, 100.f);
  // The node y stood at (100, 0) in the world. Under b at (0, 50) its local position must become
  // (100, -50) to stay there.
  EXPECT_FLOAT_EQ(deep->transform.position.y, -50.f);
}

}  // namespace

namespace {
// A hook that moves its node out of the tree being activated must not make its siblings miss
// their activation.
TEST_F(LifecycleTest, ActivationReachesEverySiblingWhenAHookMovesOneAway) {
  class Keeper : public Component {
   protected:
    // Awake takes "Game" out of the scene while the scene's roots are being activated. A walk by
    // index over the live list would then step past "Canvas", which moved into the freed place.
    void Awake() override { runtime().DontDestroyOnLoad(node()); }
  };
  rt.RegisterScene("S", [](Runtime& r) {
    r.CreateRoot("Game")->AddComponent<Keeper>();
    r.CreateRoot("Canvas")->AddComponent<Recorder>("canvas");
  });
  rt.LoadSceneNow("S");
  EXPECT_EQ(Take(), (std::vector<std::string>{"canvas.Awake", "canvas.OnEnable"}));
}
}  // namespace
