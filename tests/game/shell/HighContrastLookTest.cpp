// The high-contrast look: on, every text below the node (and one made later) is bold, outlined
// and lighter; off, each text has its own look back.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/data/Settings.h"
#include "game/shell/HighContrastLook.h"

using namespace game;

TEST(HighContrastLook, TurnsTextsBoldOutlinedAndLighterAndGivesTheirLookBack) {
  engine::Runtime rt;
  Settings settings;
  engine::Node* window = rt.CreateRoot("Window");
  auto* look = window->AddComponent<HighContrastLook>(settings);
  auto* dim = window->CreateChild("Dim")->AddComponent<engine::Text>("dim", 40.f, engine::Color{0.4f, 0.4f, 0.4f, 0.8f});
  auto* outlined = window->CreateChild("Outlined")->AddComponent<engine::Text>("gold", 40.f, engine::Color::White());
  outlined->outline = engine::Color{0.3f, 0.2f, 0.f, 1.f};
  rt.Step(1.0 / 60.0);
  EXPECT_FALSE(look->Applied());
  EXPECT_FALSE(dim->bold);

  settings.HighContrast = true;
  rt.Step(1.0 / 60.0);
  EXPECT_TRUE(look->Applied());
  EXPECT_TRUE(dim->bold);
  EXPECT_EQ(dim->outline.a, 1.f);
  EXPECT_GT(dim->color.r, 0.55f);
  EXPECT_FLOAT_EQ(dim->color.a, 0.8f) << "a fading text keeps fading";
  EXPECT_FLOAT_EQ(outlined->color.r, 1.f);
  // A text made while it is on takes the look too.
  auto* later = window->CreateChild("Later")->AddComponent<engine::Text>("new", 40.f, engine::Color{0.f, 0.f, 0.f, 1.f});
  rt.Step(1.0 / 60.0);
  EXPECT_TRUE(later->bold);

  settings.HighContrast = false;
  rt.Step(1.0 / 60.0);
  EXPECT_FALSE(look->Applied());
  EXPECT_FALSE(dim->bold);
  EXPECT_FLOAT_EQ(dim->color.r, 0.4f);
  EXPECT_EQ(dim->outline.a, 0.f);
  EXPECT_FLOAT_EQ(outlined->outline.r, 0.3f);
  EXPECT_FALSE(later->bold);
}
