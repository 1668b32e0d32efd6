/*
 * Merges an unlocker's episode flags into a hero's story file by reading the flags, ORing its own
 * in and rewriting the whole document. At start the button is greyed out if one of its episodes is
 * already open. ActivEpisode mirrors the flags last read or merged, and path has to be set from
 * buyForHero before the file is searched.
 */
#include "game/save/XMLBuyEpisode.h"

#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphics.h"

namespace game {

void XMLBuyEpisode::Start() {
  path = StoryFileName(buyForHero);
  engine::Log::Info("episode unlocker for " + path);
  if (folder_.Exists(path) && CheckEpisodeHero()) DisableButtonBuy();
}

// Uses path as Start or SearchFile left it; a missing or unreadable file gives six false flags.
EpisodeFlags XMLBuyEpisode::SearchEpisodes() {
  auto doc = ReadXmlFile(folder_, path);
  EpisodeFlags flags{};
  if (doc)
    if (auto read = ReadStoryFlags(*doc, StoryRootName(buyForHero))) flags = *read;
  ActivEpisode = flags;
  return flags;
}

bool XMLBuyEpisode::CheckEpisodeHero() {
  const EpisodeFlags flags = SearchEpisodes();
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (buyEpisodes[i] && flags[i]) return true;
  return false;
}

void XMLBuyEpisode::SearchFile() {
  path = StoryFileName(buyForHero);
  auto doc = ReadXmlFile(folder_, path);
  if (folder_.Exists(path) && !(doc && ReadStoryFlags(*doc, StoryRootName(buyForHero))))
    KeepBadFileAside(folder_, path, "is not a readable story file");
  if (!folder_.Exists(path)) {
    EpisodeFlags first{};
    first[0] = true;
    folder_.WriteText(path, XmlToText(MakeStoryDocument(StoryRootName(buyForHero), first)));
  }
}

void XMLBuyEpisode::BuyEpisode() {
  // Runs before the read so that a missing file first gets the default story: buying only episode
  // 3 then leaves episodes 1 and 3 open.
  SearchFile();
  EpisodeFlags flags = SearchEpisodes();
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = flags[i] || buyEpisodes[i];
  if (auto st = folder_.WriteText(path, XmlToText(MakeStoryDocument(StoryRootName(buyForHero), flags))); !st)
    engine::Log::Error(path + ": " + st.error());
  ActivEpisode = flags;
  DisableButtonBuy();
}

void XMLBuyEpisode::DisableButtonBuy() {
  if (button) button->raycastTarget = false;
  if (alpha && node()->ActiveInHierarchy()) StartRoutine(FadeButton(), "FadeButton");
}

engine::Routine XMLBuyEpisode::FadeButton() {
  if (!alpha) co_return;
  alpha->alpha = 1.f;
  for (;;) {
    co_await engine::NextFrame();
    if (!alpha) co_return;
    // With frames of 0.2 s the alpha goes 1, 0.8, 0.6 and stays there, since the next step, 0.4,
    // would pass one half.
    const float next = alpha->alpha - runtime().time.deltaTime;
    if (next <= 0.5f) co_return;  // stops at the last value above one half
    alpha->alpha = next;
  }
}

}  // namespace game
