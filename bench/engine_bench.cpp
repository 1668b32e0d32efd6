// Frame cost of the runtime on a scene the size of a busy game screen: 5,000 UI nodes, 500 updating
// components and 1,000 routines on mixed waits (and four times that); the draw list built from it;
// pointer raycasts as the input phase makes them; and the scene's heap footprint.
// Builds against older trees too (without the draw list), so figures can be taken side by side.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#if __has_include("engine/ui/DrawList.h")
#include "engine/ui/DrawList.h"
#define PIPS_HAS_DRAW_LIST 1
#endif

// Live heap bytes, counted by replacing the global allocation functions (a size header per block).
namespace {
std::atomic<std::int64_t> gLiveBytes{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* raw = std::malloc(size + kHeader);
  if (!raw) return nullptr;
  *static_cast<std::size_t*>(raw) = size;
  gLiveBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
  return static_cast<char*>(raw) + kHeader;
}
void Release(void* p) noexcept {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  gLiveBytes.fetch_sub(static_cast<std::int64_t>(*static_cast<std::size_t*>(raw)), std::memory_order_relaxed);
  std::free(raw);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using namespace engine;

// A little per-frame work, like a die bobbing or a counter easing.
class Bobber : public Component {
 public:
  float phase = 0.f;

 protected:
  void Update() override {
    phase += runtime().time.deltaTime;
    if (phase > 1.f) phase -= 1.f;
    node()->transform.rotation = phase * 4.f;
  }
};

// Ten routines on mixed waits that re-arm forever.
class Waiter : public Component {
 public:
  int seed = 0;
  long resumed = 0;

 protected:
  void Start() override {
    for (int i = 0; i < 10; ++i) StartRoutine(Loop(seed * 10 + i));
  }

 private:
  Routine Loop(int k) {
    for (;;) {
      switch (k % 3) {
        case 0: co_await Wait(0.05 + 0.01 * (k % 7)); break;
        case 1: co_await NextFrame(); break;
        default: co_await WaitUntil([this, k] { return (runtime().time.frameCount + static_cast<unsigned>(k)) % 4 == 0; });
      }
      ++resumed;
    }
  }
};

struct Scene {
  Runtime rt;
  EventSystem events{rt};
  Node* canvasNode = nullptr;
  Vec2 hitPoint;   // screen point over a cell of a window in the middle of the draw order
  Vec2 missPoint;  // screen point in a gap between windows: every node is tested
};

// 5,000 nodes: 500 updating components, 100 routine owners (1,000 routines); more nodes scale all three.
std::unique_ptr<Scene> BuildScene(int targetNodes = 5000) {
  const int bobberCount = targetNodes / 10, waiterCount = targetNodes / 50;
  auto scene = std::make_unique<Scene>();
  Runtime& rt = scene->rt;
  Node* canvasNode = rt.CreateRoot("Canvas");
  scene->canvasNode = canvasNode;
  canvasNode->AddComponent<Canvas>();
  int nodes = 1, bobbers = 0, waiters = 0;

  // Windows on a 7 x 7 grid, each a panel with a title and rows of cells (frame, icon, count).
  for (int w = 0; nodes < targetNodes; ++w) {
    const int col = w % 7, row = (w / 7) % 7;
    Node* window = canvasNode->CreateChild("Window_" + std::to_string(w));
    window->transform.position = {-450.f + 150.f * static_cast<float>(col), 810.f - 270.f * static_cast<float>(row)};
    window->transform.size = {140.f, 250.f};
    window->AddComponent<Image>("panel");
    if (w % 3 == 0) window->AddComponent<CanvasGroup>();
    if (w % 5 == 0) window->transform.scale = {0.95f, 0.95f};
    Node* title = window->CreateChild("Title");
    title->transform.position = {0.f, 110.f};
    title->AddComponent<Text>("Window", 24.f);
    nodes += 2;
    for (int r = 0; r < 6 && nodes < targetNodes; ++r) {
      Node* line = window->CreateChild("Row_" + std::to_string(r));
      line->transform.position = {0.f, 70.f - 36.f * static_cast<float>(r)};
      line->transform.size = {130.f, 32.f};
      line->AddComponent<Image>("row");
      if (waiters < waiterCount) line->AddComponent<Waiter>()->seed = waiters++;
      ++nodes;
      for (int c = 0; c < 6 && nodes < targetNodes; ++c) {
        Node* cell = line->CreateChild("Cell_" + std::to_string(c));
        cell->transform.position = {-55.f + 22.f * static_cast<float>(c), 0.f};
        cell->transform.size = {20.f, 30.f};
        cell->AddComponent<Image>("cell");
        Node* icon = cell->CreateChild("Icon");
        icon->transform.size = {16.f, 16.f};
        icon->AddComponent<Image>("icon")->raycastTarget = false;
        if (bobbers < bobberCount) {
          icon->AddComponent<Bobber>();
          ++bobbers;
        }
        Node* count = cell->CreateChild("Count");
        count->AddComponent<Text>("3", 12.f);
        nodes += 3;
      }
    }
  }
  while (nodes < targetNodes) {
    canvasNode->CreateChild("Filler");
    ++nodes;
  }
  Canvas* canvas = canvasNode->GetComponent<Canvas>();
  // Window 24 sits at the grid centre; its row 2, cell 3.
  scene->hitPoint = canvas->CanvasToScreen({-450.f + 150.f * 3.f - 55.f + 22.f * 3.f, 810.f - 270.f * 3.f + 70.f - 72.f});
  scene->missPoint = canvas->CanvasToScreen({-450.f + 75.f, 810.f - 135.f});
  rt.Step(1.0 / 60.0);  // Start everything, start the routines
#ifdef PIPS_HAS_DRAW_LIST
  DrawList::Of(rt).Build();  // as the front end does after LateUpdate
#endif
  return scene;
}

void BM_FrameStep(benchmark::State& state) {
  const std::int64_t before = gLiveBytes.load();
  auto scene = BuildScene(static_cast<int>(state.range(0)));
  const std::int64_t bytes = gLiveBytes.load() - before;
  for (auto _ : state) scene->rt.Step(1.0 / 60.0);
  state.counters["nodes"] = static_cast<double>(scene->rt.NodeCount());
  state.counters["routines"] = static_cast<double>(scene->rt.Routines().Count());
  state.counters["scene_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FrameStep)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A raycast as a pointer event in the input phase makes it: with the draw list, a walk of the list
// the previous frame built; without it, the event system's own walk of the tree.
Node* RaycastInFrame(Scene& scene, Vec2 point) {
#ifdef PIPS_HAS_DRAW_LIST
  return DrawList::Of(scene.rt).Raycast(point, scene.events.screenSize);
#else
  return scene.events.Raycast(point);
#endif
}

void BM_Raycast(benchmark::State& state) {
  auto scene = BuildScene();
  Node* hit = nullptr;
  for (auto _ : state) {
    hit = RaycastInFrame(*scene, scene->hitPoint);
    benchmark::DoNotOptimize(hit);
  }
  if (!hit || hit->Name() != "Cell_3") state.SkipWithError("the hit point does not hit the expected cell");
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// Nothing is hit: the walk of the tree visits every one of the 5,000 nodes; the list's bounds
// rule most of them out.
void BM_RaycastMiss(benchmark::State& state) {
  auto scene = BuildScene();
  Node* hit = nullptr;
  for (auto _ : state) {
    hit = RaycastInFrame(*scene, scene->missPoint);
    benchmark::DoNotOptimize(hit);
  }
  if (hit) state.SkipWithError("the miss point hits something");
}
BENCHMARK(BM_RaycastMiss)->Unit(benchmark::kMicrosecond);

#ifdef PIPS_HAS_DRAW_LIST
// What a drawn frame adds: the list built once after LateUpdate.
void BM_DrawListBuild(benchmark::State& state) {
  auto scene = BuildScene(static_cast<int>(state.range(0)));
  DrawList& list = DrawList::Of(scene->rt);
  for (auto _ : state) list.Build();
  state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_DrawListBuild)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A raycast between frames (tests, tools) builds the list first.
void BM_RaycastBetweenFrames(benchmark::State& state) {
  auto scene = BuildScene();
  Node* hit = nullptr;
  for (auto _ : state) {
    hit = scene->events.Raycast(scene->missPoint);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastBetweenFrames)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
