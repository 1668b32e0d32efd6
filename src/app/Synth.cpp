#include "app/Synth.h"

#include "game/data/AssetEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace app {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Deterministic noise: the same sounds every start.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
  }

 private:
  std::uint32_t state_;
};

float NoteHz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

struct Buffer {
  int rate;
  std::vector<float> s;
  Buffer(int r, float seconds) : rate(r), s(static_cast<std::size_t>(seconds * static_cast<float>(r)), 0.f) {}
  float Seconds() const { return static_cast<float>(s.size()) / static_cast<float>(rate); }
  std::size_t Index(float t) const { return static_cast<std::size_t>(std::max(0.f, t) * static_cast<float>(rate)); }
};

// Adds a tone with partials (frequency ratio, amplitude), exponential decay and a short attack.
void Bell(Buffer& b, float start, float hz, float amp, float decay, std::initializer_list<std::pair<float, float>> partials,
          float attack = 0.003f) {
  const std::size_t i0 = b.Index(start);
  const std::size_t n = std::min(b.s.size(), i0 + b.Index(decay * 7.f));
  for (std::size_t i = i0; i < n; ++i) {
    const float t = static_cast<float>(i - i0) / static_cast<float>(b.rate);
    const float env = std::min(1.f, t / attack) * std::exp(-t / decay);
    float v = 0.f;
    for (auto [ratio, a] : partials) v += a * std::sin(kTau * hz * ratio * t);
    b.s[i] += amp * env * v;
  }
}

// A held note with attack / release (pads, fanfare); `harmonics` odd-ish amplitudes.
void Note(Buffer& b, float start, float length, float hz, float amp, float attack, float release,
          std::initializer_list<float> harmonics, float vibrato = 0.f) {
  const std::size_t i0 = b.Index(start);
  const std::size_t n = std::min(b.s.size(), i0 + b.Index(length));
  for (std::size_t i = i0; i < n; ++i) {
    const float t = static_cast<float>(i - i0) / static_cast<float>(b.rate);
    const float env = std::min({1.f, t / attack, std::max(0.f, (length - t) / release)});
    const float f = hz * (1.f + vibrato * std::sin(kTau * 5.f * t));
    float v = 0.f;
    int k = 1;
    for (float a : harmonics) v += a * std::sin(kTau * f * static_cast<float>(k++) * t);
    b.s[i] += amp * env * v;
  }
}

// Filtered noise burst: `brightness` 0..1 sets a one-pole low-pass.
void NoiseBurst(Buffer& b, Noise& noise, float start, float decay, float amp, float brightness) {
  const std::size_t i0 = b.Index(start);
  const std::size_t n = std::min(b.s.size(), i0 + b.Index(decay * 6.f));
  float lp = 0.f;
  for (std::size_t i = i0; i < n; ++i) {
    const float t = static_cast<float>(i - i0) / static_cast<float>(b.rate);
    lp += brightness * (noise.Next() - lp);
    b.s[i] += amp * std::exp(-t / decay) * lp;
  }
}

// A falling sine (kick drum, thud).
void Sweep(Buffer& b, float start, float fromHz, float toHz, float decay, float amp) {
  const std::size_t i0 = b.Index(start);
  const std::size_t n = std::min(b.s.size(), i0 + b.Index(decay * 6.f));
  float phase = 0.f;
  for (std::size_t i = i0; i < n; ++i) {
    const float t = static_cast<float>(i - i0) / static_cast<float>(b.rate);
    const float f = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.4f));
    phase += kTau * f / static_cast<float>(b.rate);
    b.s[i] += amp * std::exp(-t / decay) * std::sin(phase);
  }
}

// FM pluck: a bright attack that mellows.
void Pluck(Buffer& b, float start, float hz, float amp, float decay) {
  const std::size_t i0 = b.Index(start);
  const std::size_t n = std::min(b.s.size(), i0 + b.Index(decay * 6.f));
  for (std::size_t i = i0; i < n; ++i) {
    const float t = static_cast<float>(i - i0) / static_cast<float>(b.rate);
    const float env = std::min(1.f, t / 0.004f) * std::exp(-t / decay);
    const float index = 2.5f * std::exp(-t / (decay * 0.3f));
    b.s[i] += amp * env * std::sin(kTau * hz * t + index * std::sin(kTau * hz * 2.f * t));
  }
}

std::vector<float> Normalized(std::vector<float> s, float peak, int rate, bool loop) {
  float m = 0.f;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0.f)
    for (float& v : s) v *= peak / m;
  if (!loop) {
    // A few milliseconds of fade at the end so a cut tail never clicks.
    const std::size_t fade = std::min(s.size(), static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return s;
}

std::vector<float> DiceRoll(int rate) {
  Buffer b(rate, 0.7f);
  Noise noise(7);
  // Clacks that come closer together and softer as the dice settle.
  float t = 0.f, gap = 0.09f, amp = 1.f;
  for (int k = 0; k < 9; ++k) {
    NoiseBurst(b, noise, t, 0.006f, amp * 0.8f, 0.6f);
    Bell(b, t, 2200.f + 300.f * static_cast<float>(k % 3), amp * 0.35f, 0.012f, {{1.f, 1.f}, {1.7f, 0.5f}});
    t += gap;
    gap *= 0.8f;
    amp *= 0.8f;
  }
  return b.s;
}

std::vector<float> CardHit(int rate) {
  Buffer b(rate, 0.45f);
  Noise noise(11);
  Sweep(b, 0.f, 180.f, 55.f, 0.09f, 1.f);
  NoiseBurst(b, noise, 0.f, 0.03f, 0.6f, 0.15f);
  return b.s;
}

std::vector<float> Heal(int rate) {
  Buffer b(rate, 1.3f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    Bell(b, 0.09f * static_cast<float>(i), NoteHz(notes[i]), 0.5f, 0.28f, {{1.f, 1.f}, {2.f, 0.35f}, {3.01f, 0.12f}});
  return b.s;
}

std::vector<float> Coin(int rate) {
  Buffer b(rate, 0.45f);
  Bell(b, 0.f, 1975.f, 0.6f, 0.05f, {{1.f, 1.f}, {2.4f, 0.3f}});
  Bell(b, 0.06f, 2637.f, 0.7f, 0.09f, {{1.f, 1.f}, {2.4f, 0.3f}, {3.9f, 0.1f}});
  return b.s;
}

std::vector<float> Step(int rate) {
  Buffer b(rate, 0.16f);
  Noise noise(3);
  NoiseBurst(b, noise, 0.f, 0.025f, 1.f, 0.08f);
  Sweep(b, 0.f, 110.f, 70.f, 0.03f, 0.5f);
  return b.s;
}

std::vector<float> Chest(int rate) {
  Buffer b(rate, 1.1f);
  // A creaking lid (wobbling low tone), then a sparkle of what is inside.
  Note(b, 0.f, 0.35f, 150.f, 0.35f, 0.05f, 0.1f, {1.f, 0.6f, 0.4f, 0.3f, 0.2f}, 0.04f);
  const int sparkle[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Bell(b, 0.35f + 0.06f * static_cast<float>(i), NoteHz(sparkle[i]), 0.45f, 0.15f, {{1.f, 1.f}, {2.f, 0.2f}});
  return b.s;
}

std::vector<float> Shop(int rate) {
  Buffer b(rate, 1.4f);
  for (float t : {0.f, 0.18f}) Bell(b, t, 1318.f, 0.6f, 0.3f, {{1.f, 1.f}, {2.76f, 0.45f}, {5.4f, 0.2f}, {8.93f, 0.08f}});
  return b.s;
}

std::vector<float> Anvil(int rate) {
  Buffer b(rate, 1.2f);
  Noise noise(5);
  NoiseBurst(b, noise, 0.f, 0.01f, 0.7f, 0.9f);
  Bell(b, 0.f, 520.f, 0.8f, 0.22f, {{1.f, 1.f}, {2.32f, 0.7f}, {3.91f, 0.45f}, {5.73f, 0.3f}, {8.1f, 0.2f}});
  return b.s;
}

std::vector<float> Forge(int rate) {
  Buffer b(rate, 0.7f);
  Noise noise(13);
  // A hammer on hot iron: a hard clank, a bright ring, a hiss of sparks.
  NoiseBurst(b, noise, 0.f, 0.006f, 0.9f, 0.95f);
  Bell(b, 0.f, 880.f, 0.7f, 0.12f, {{1.f, 1.f}, {2.76f, 0.6f}, {4.1f, 0.35f}, {6.3f, 0.2f}});
  NoiseBurst(b, noise, 0.03f, 0.08f, 0.15f, 0.7f);
  return b.s;
}

std::vector<float> TradeSwap(int rate) {
  Buffer b(rate, 0.9f);
  // Two cards changing hands: a rising pair of plucks, then a coin's chime.
  Pluck(b, 0.f, NoteHz(67), 0.5f, 0.12f);
  Pluck(b, 0.1f, NoteHz(71), 0.5f, 0.12f);
  Pluck(b, 0.2f, NoteHz(74), 0.5f, 0.16f);
  Bell(b, 0.32f, 2349.f, 0.4f, 0.12f, {{1.f, 1.f}, {2.4f, 0.3f}});
  return b.s;
}

std::vector<float> MysteryReveal(int rate) {
  Buffer b(rate, 1.2f);
  Noise noise(17);
  // A lid flung open and a sly falling figure: something bites.
  Sweep(b, 0.f, 220.f, 90.f, 0.08f, 0.8f);
  NoiseBurst(b, noise, 0.f, 0.02f, 0.5f, 0.3f);
  const int notes[] = {74, 73, 70, 66};
  for (int i = 0; i < 4; ++i) Pluck(b, 0.15f + 0.12f * static_cast<float>(i), NoteHz(notes[i]), 0.45f, 0.14f);
  return b.s;
}

std::vector<float> LevelUp(int rate) {
  Buffer b(rate, 1.5f);
  const int notes[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) {
    const float start = 0.12f * static_cast<float>(i);
    const float len = i == 3 ? 0.9f : 0.14f;
    Note(b, start, len, NoteHz(notes[i]), 0.35f, 0.01f, i == 3 ? 0.5f : 0.04f, {1.f, 0.f, 0.33f, 0.f, 0.2f}, i == 3 ? 0.006f : 0.f);
  }
  Bell(b, 0.36f, NoteHz(91), 0.2f, 0.3f, {{1.f, 1.f}});
  return b.s;
}

// Lifting a card: a short airy swish that rises, with a soft high tick as it leaves the slot.
std::vector<float> CardPick(int rate) {
  Buffer b(rate, 0.16f);
  Noise noise(17);
  const std::size_t n = b.s.size();
  float lp = 0.f;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float brightness = 0.05f + 0.5f * t / 0.16f;  // the swish opens up as the card rises
    lp += brightness * (noise.Next() - lp);
    const float env = std::min(1.f, t / 0.03f) * std::exp(-t / 0.05f);
    b.s[i] += 0.6f * env * lp;
  }
  Bell(b, 0.01f, 1568.f, 0.25f, 0.02f, {{1.f, 1.f}, {2.f, 0.2f}});
  return b.s;
}

// Laying a card down: a muffled paper pat and a low, soft knock on the table.
std::vector<float> CardPut(int rate) {
  Buffer b(rate, 0.18f);
  Noise noise(19);
  NoiseBurst(b, noise, 0.f, 0.018f, 0.8f, 0.12f);
  Sweep(b, 0.f, 220.f, 120.f, 0.03f, 0.45f);
  return b.s;
}

// The battle's opening: a low drum roll and a short horn call.
std::vector<float> BattleStart(int rate) {
  Buffer b(rate, 1.2f);
  Noise noise(23);
  for (int k = 0; k < 6; ++k) Sweep(b, 0.06f * static_cast<float>(k), 120.f, 50.f, 0.08f, 0.5f + 0.08f * static_cast<float>(k));
  NoiseBurst(b, noise, 0.f, 0.3f, 0.15f, 0.1f);
  Note(b, 0.4f, 0.5f, NoteHz(55), 0.35f, 0.03f, 0.25f, {1.f, 0.6f, 0.4f, 0.25f}, 0.004f);
  Note(b, 0.4f, 0.5f, NoteHz(62), 0.25f, 0.03f, 0.25f, {1.f, 0.5f, 0.3f});
  return b.s;
}

// The hero is hurt: a dull body blow.
std::vector<float> BattleHurt(int rate) {
  Buffer b(rate, 0.35f);
  Noise noise(29);
  Sweep(b, 0.f, 140.f, 40.f, 0.12f, 1.f);
  NoiseBurst(b, noise, 0.f, 0.04f, 0.5f, 0.2f);
  return b.s;
}

// The ability is used: a bright rising shimmer.
std::vector<float> Ability(int rate) {
  Buffer b(rate, 1.0f);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    Bell(b, 0.06f * static_cast<float>(i), NoteHz(notes[i]), 0.45f, 0.35f, {{1.f, 1.f}, {2.f, 0.4f}, {4.f, 0.15f}});
  Sweep(b, 0.f, 300.f, 1200.f, 0.4f, 0.2f);
  return b.s;
}

// While the ability is charged: a held, pulsing chord that loops.
// The heroes' specials: a die set into the combination card or the spell book, a spell cast, a
// die thrown at the enemy, a worn-out card crumbling away.
std::vector<float> CombinationCell(int rate) {
  Buffer b(rate, 0.3f);
  Noise noise(23);
  NoiseBurst(b, noise, 0.f, 0.012f, 0.6f, 0.2f);
  Bell(b, 0.01f, NoteHz(81), 0.4f, 0.12f, {{1.f, 1.f}, {3.f, 0.2f}});
  return b.s;
}

std::vector<float> CombinationCast(int rate) {
  Buffer b(rate, 0.9f);
  const int notes[] = {69, 73, 76, 81};
  for (int i = 0; i < 4; ++i)
    Bell(b, 0.07f * static_cast<float>(i), NoteHz(notes[i]), 0.4f, 0.3f, {{1.f, 1.f}, {1.5f, 0.3f}});
  Sweep(b, 0.1f, 400.f, 900.f, 0.3f, 0.15f);
  return b.s;
}

std::vector<float> SpellBookDrop(int rate) {
  Buffer b(rate, 0.6f);
  Bell(b, 0.f, NoteHz(79), 0.45f, 0.25f, {{1.f, 1.f}, {2.7f, 0.25f}});
  Bell(b, 0.08f, NoteHz(86), 0.35f, 0.3f, {{1.f, 1.f}, {2.7f, 0.2f}});
  return b.s;
}

std::vector<float> SpellBookThrow(int rate) {
  Buffer b(rate, 0.5f);
  Noise noise(29);
  NoiseBurst(b, noise, 0.f, 0.2f, 0.5f, 0.8f);
  Sweep(b, 0.f, 500.f, 1400.f, 0.25f, 0.2f);
  return b.s;
}

std::vector<float> CardDestroy(int rate) {
  Buffer b(rate, 0.6f);
  Noise noise(31);
  NoiseBurst(b, noise, 0.f, 0.25f, 0.7f, 0.3f);
  Sweep(b, 0.f, 300.f, 60.f, 0.35f, 0.35f);
  return b.s;
}

std::vector<float> MusicAbility(int rate) {
  const float beat = 0.5f;
  Buffer b(rate, beat * 8.f);
  for (int k = 0; k < 8; ++k) {
    const float t = beat * static_cast<float>(k);
    for (int n : {62, 69, 74}) Note(b, t, beat, NoteHz(n + (k >= 4 ? 2 : 0)), 0.08f, 0.05f, 0.2f, {1.f, 0.3f});
    Pluck(b, t, NoteHz(86 + (k % 2) * 3), 0.06f, 0.2f);
  }
  return b.s;
}

// The heroes' hits on the enemy: steel for the Knight, a quick stab for the Sharper, a zap of
// magic for the Enchantress.
std::vector<float> HitKnight(int rate) {
  Buffer b(rate, 0.5f);
  Noise noise(31);
  NoiseBurst(b, noise, 0.f, 0.05f, 0.7f, 0.8f);
  Bell(b, 0.f, 1400.f, 0.4f, 0.12f, {{1.f, 1.f}, {2.7f, 0.5f}, {4.2f, 0.3f}});
  Sweep(b, 0.02f, 160.f, 60.f, 0.08f, 0.6f);
  return b.s;
}
std::vector<float> HitSharper(int rate) {
  Buffer b(rate, 0.3f);
  Noise noise(37);
  NoiseBurst(b, noise, 0.f, 0.02f, 0.9f, 0.95f);
  Sweep(b, 0.01f, 900.f, 300.f, 0.05f, 0.4f);
  return b.s;
}
std::vector<float> HitEnchantress(int rate) {
  Buffer b(rate, 0.6f);
  Sweep(b, 0.f, 1800.f, 400.f, 0.2f, 0.6f);
  Bell(b, 0.03f, NoteHz(81), 0.4f, 0.2f, {{1.f, 1.f}, {1.5f, 0.5f}, {2.01f, 0.3f}});
  return b.s;
}

// Picking up a die: a small clack, its pitch and brightness varied by index so repeats differ.
std::vector<float> DiceDrag(int rate, int index) {
  Buffer b(rate, 0.14f);
  Noise noise(41 + static_cast<unsigned>(index));
  const float f = static_cast<float>(index);
  NoiseBurst(b, noise, 0.f, 0.005f, 0.7f, 0.5f + 0.05f * f);
  Bell(b, 0.f, 1900.f + 140.f * f, 0.3f, 0.015f, {{1.f, 1.f}, {1.6f, 0.4f}});
  return b.s;
}

// One short cue per status effect, so a player hears what was laid.
std::vector<float> EffectSound(int rate, int kind) {
  Buffer b(rate, 0.6f);
  Noise noise(53 + static_cast<unsigned>(kind));
  switch (kind) {
    case 0:  // Defense: a shield's ring
      Bell(b, 0.f, 620.f, 0.7f, 0.2f, {{1.f, 1.f}, {2.4f, 0.5f}, {3.9f, 0.3f}});
      break;
    case 1:  // Weaken: a falling tone
      Sweep(b, 0.f, 700.f, 180.f, 0.3f, 0.6f);
      break;
    case 2:  // Fire: a rushing whoosh
      NoiseBurst(b, noise, 0.f, 0.25f, 0.8f, 0.35f);
      Sweep(b, 0.f, 200.f, 90.f, 0.2f, 0.3f);
      break;
    case 3:  // Poison: bubbles
      for (int k = 0; k < 5; ++k) Sweep(b, 0.08f * static_cast<float>(k), 300.f + 60.f * static_cast<float>(k % 3), 700.f, 0.04f, 0.5f);
      break;
    case 4:  // Blind: a descending whistle
      Sweep(b, 0.f, 2400.f, 900.f, 0.35f, 0.35f);
      break;
    case 5:  // Freeze: icy chimes
      for (int k = 0; k < 3; ++k) Bell(b, 0.07f * static_cast<float>(k), NoteHz(96 - 2 * k), 0.4f, 0.2f, {{1.f, 1.f}, {2.76f, 0.3f}});
      break;
    case 6:  // Thorn: a sharp prick
      Bell(b, 0.f, 3000.f, 0.5f, 0.03f, {{1.f, 1.f}});
      NoiseBurst(b, noise, 0.f, 0.01f, 0.4f, 0.9f);
      break;
    case 7:  // Shock: a buzz
      Note(b, 0.f, 0.3f, 110.f, 0.4f, 0.005f, 0.05f, {1.f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f}, 0.f);
      NoiseBurst(b, noise, 0.f, 0.15f, 0.3f, 0.95f);
      break;
    case 8:  // Lock: two clicks
      NoiseBurst(b, noise, 0.f, 0.006f, 0.8f, 0.7f);
      NoiseBurst(b, noise, 0.09f, 0.006f, 0.8f, 0.6f);
      Bell(b, 0.09f, 900.f, 0.3f, 0.03f, {{1.f, 1.f}});
      break;
    case 9:  // Dodges: a swish
      NoiseBurst(b, noise, 0.f, 0.12f, 0.6f, 0.7f);
      break;
    case 10:  // Curse: a low, uneasy interval
      Note(b, 0.f, 0.5f, NoteHz(45), 0.3f, 0.05f, 0.2f, {1.f, 0.5f, 0.3f});
      Note(b, 0.f, 0.5f, NoteHz(51), 0.25f, 0.05f, 0.2f, {1.f, 0.4f});
      break;
    default:  // fixed dice: a die set down
      Bell(b, 0.f, 1600.f, 0.4f, 0.04f, {{1.f, 1.f}, {1.7f, 0.4f}});
      break;
  }
  return b.s;
}

// A calm loop: pads on Am - F - C - G with a soft plucked arpeggio. Every note ends inside the
// loop so the seam is silent of leftovers.
std::vector<float> MusicMap(int rate) {
  const float bar = 2.f;
  Buffer b(rate, bar * 4.f);
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  for (int c = 0; c < 4; ++c) {
    const float t0 = bar * static_cast<float>(c);
    for (int n : chords[c]) Note(b, t0, bar, NoteHz(n), 0.12f, 0.4f, 0.5f, {1.f, 0.25f, 0.08f});
    Note(b, t0, bar, NoteHz(chords[c][0] - 12), 0.18f, 0.05f, 0.4f, {1.f, 0.3f});
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int k = 0; k < 8; ++k)
      Pluck(b, t0 + 0.25f * static_cast<float>(k), NoteHz(chords[c][pattern[k]] + 12), 0.12f, 0.18f);
  }
  return b.s;
}

// The menus' loop: a slow, bright C - Am - F - G with bells over soft pads, in three beats a bar.
std::vector<float> MusicMenu(int rate) {
  const float beat = 0.6f;
  Buffer b(rate, beat * 3.f * 8.f);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar / 2];
    const float t0 = beat * 3.f * static_cast<float>(bar);
    for (int k = 0; k < 3; ++k) Note(b, t0, beat * 3.f, NoteHz(chord[k]), 0.08f, 0.3f, 0.6f, {1.f, 0.2f});
    Note(b, t0, beat * 2.5f, NoteHz(chord[0] - 24), 0.16f, 0.05f, 0.5f, {1.f, 0.35f});
    const int melody[3] = {chord[2] + 12, chord[1] + 12, chord[0] + 12 + (bar % 2 == 0 ? 2 : -1)};
    // The last bar rests on its third beat, so no bell rings over the loop's seam.
    for (int k = 0; k < (bar == 7 ? 2 : 3); ++k)
      Bell(b, t0 + beat * static_cast<float>(k), NoteHz(melody[k]), 0.1f, 0.25f, {{1.f, 1.f}, {2.f, 0.3f}});
  }
  return b.s;
}

// A tenser loop: pulsing bass on Dm - Bb - Gm - A, kick on the beat, hats between, a minor riff.
std::vector<float> MusicBattle(int rate) {
  const float beat = 0.4f;
  Buffer b(rate, beat * 16.f);
  Noise noise(13);
  const int roots[4] = {38, 34, 43, 45};
  for (int bar = 0; bar < 4; ++bar)
    for (int e = 0; e < 8; ++e) {
      const float t = beat * 4.f * static_cast<float>(bar) + beat * 0.5f * static_cast<float>(e);
      Note(b, t, beat * 0.45f, NoteHz(roots[bar]), 0.22f, 0.005f, 0.05f, {1.f, 0.5f, 0.33f, 0.25f, 0.2f});
      if (e % 2 == 0) Sweep(b, t, 140.f, 45.f, 0.07f, 0.5f);
      else NoiseBurst(b, noise, t, 0.012f, 0.12f, 0.95f);
    }
  const int riff[16] = {62, 65, 69, 65, 58, 62, 65, 62, 67, 70, 74, 70, 69, 73, 76, 73};
  for (int k = 0; k < 16; ++k) Pluck(b, beat * static_cast<float>(k), NoteHz(riff[k]), 0.1f, 0.12f);
  return b.s;
}

}  // namespace

SoundBank::SoundBank(int rate) {
  struct Recipe {
    const char* name;
    std::vector<float> (*make)(int);
    bool music;
  };
  const Recipe recipes[] = {{"dice_roll", DiceRoll, false}, {"card_hit", CardHit, false}, {"heal", Heal, false},
                            {"coin", Coin, false},          {"step", Step, false},        {"chest", Chest, false},
                            {"shop", Shop, false},          {"anvil", Anvil, false},      {"level_up", LevelUp, false},
                            {"card_pick", CardPick, false}, {"card_put", CardPut, false},
                            {"forge", Forge, false},        {"trade", TradeSwap, false},   {"mystery_box", MysteryReveal, false},
                            {"music_map", MusicMap, true},  {"music_battle", MusicBattle, true}};
  const auto soft = [](std::string_view name) { return name == "card_pick" || name == "card_put"; };
  // Each clip keeps its recipe and is synthesized on first use.
  const auto add = [&](const std::string& name, std::function<std::vector<float>()> make, float peak, bool loop) {
    clips_[name] = engine::AudioClip::FromSynthesis(
        name, rate, [make = std::move(make), peak, rate, loop] { return Normalized(make(), peak, rate, loop); });
  };
  const auto of = [rate](std::vector<float> (*make)(int)) { return [rate, make] { return make(rate); }; };
  for (const Recipe& r : recipes) {
    // Card handling happens many times a minute: it stays well under the other effects.
    const float peak = r.music ? kMusicPeak : soft(r.name) ? kSoftPeak : kEffectPeak;
    add(r.name, of(r.make), peak, r.music);
  }
  add("battle_start", of(BattleStart), kEffectPeak, false);
  // The enemy's hit plays the hurt cue and the hero's own hit cue together over the music: the
  // two are quieter than other effects, so their sum stays under full scale.
  add("battle_hurt", of(BattleHurt), kHurtPeak, false);
  add("ability", of(Ability), kEffectPeak, false);
  add("music_ability", of(MusicAbility), kMusicPeak, true);
  add("music_menu", of(MusicMenu), kMusicPeak, true);
  add("hit_knight", of(HitKnight), kHitPeak, false);
  add("hit_sharper", of(HitSharper), kHitPeak, false);
  add("hit_enchantress", of(HitEnchantress), kHitPeak, false);
  add("combination_cell", of(CombinationCell), kSoftPeak, false);
  add("combination_cast", of(CombinationCast), kEffectPeak, false);
  add("spellbook_drop", of(SpellBookDrop), kEffectPeak, false);
  add("spellbook_throw", of(SpellBookThrow), kEffectPeak, false);
  add("card_destroy", of(CardDestroy), kEffectPeak, false);
  for (int i = 0; i < 8; ++i) add("dice_drag_" + std::to_string(i), [rate, i] { return DiceDrag(rate, i); }, kSoftPeak, false);
  // The effect cues follow the kinds' order (Defense, Weaken, Fire, ... FixedSpawnDice).
  for (std::size_t k = 0; k < game::kEffectKindNames.size(); ++k)
    add("effect_" + std::string(game::kEffectKindNames[k]), [rate, k] { return EffectSound(rate, static_cast<int>(k)); },
        kEffectPeak, false);
}

std::shared_ptr<const engine::AudioClip> SoundBank::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (auto& [n, c] : clips_) names.push_back(n);
  return names;
}

}  // namespace app
