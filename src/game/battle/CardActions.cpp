/*
 * Turns the action names in card templates into callables on a card. MakeRegistry ties each name
 * to a method of ActivationCards and the argument kinds it takes, and CardActionRegistry keeps the
 * one table. BindCardActions takes a template's three lists through BindList, which converts the
 * stored arguments, lets the registry check them and collects the bound calls in list order.
 */
#include "game/battle/CardActions.h"

#include <variant>

#include "game/battle/ActivationCards.h"

namespace game {

namespace {

using engine::ActionArg;
using engine::ArgKind;
using Args = const std::vector<ActionArg>&;
using Card = ActivationCards;

// These readers expect one fixed type: std::get throws on another kind, and an empty list has no
// a[0]. The kinds given at registration must therefore match the reader used.
int IntArg(Args a) { return std::get<int>(a[0]); }
bool BoolArg(Args a) { return std::get<bool>(a[0]); }
float FloatArg(Args a) { return std::get<float>(a[0]); }

engine::ActionRegistry<ActivationCards> MakeRegistry() {
  engine::ActionRegistry<ActivationCards> r;
  // The helpers pair a method's signature with its argument kinds, so a method of the wrong shape
  // does not compile. The inner lambda copies `fn`, because it outlives this function.
  const auto none = [&r](const char* name, void (Card::*fn)()) {
    r.Register(name, {}, [fn](Card& c, Args) { (c.*fn)(); });
  };
  const auto flag = [&r](const char* name, void (Card::*fn)(bool)) {
    r.Register(name, {ArgKind::Bool}, [fn](Card& c, Args a) { (c.*fn)(BoolArg(a)); });
  };
  const auto number = [&r](const char* name, void (Card::*fn)(int)) {
    r.Register(name, {ArgKind::Int}, [fn](Card& c, Args a) { (c.*fn)(IntArg(a)); });
  };
  none("Start_AllEvents", &Card::Start_AllEvents);
  flag("Start_OneEvent", &Card::Start_OneEvent);
  none("Start_Parity", &Card::Start_Parity);
  number("FixedStart_Events", &Card::FixedStart_Events);
  none("Start_Counter", &Card::Start_Counter);

  number("DiceFixed", &Card::DiceFixed);
  number("DiceyAdditional", &Card::DiceyAdditional);
  none("DiceFlip", &Card::DiceFlip);
  flag("DiceyDemage", &Card::DiceyDemage);
  flag("EffectRectoreHealth", &Card::EffectRectoreHealth);
  none("EffectReduceHealth", &Card::EffectReduceHealth);
  none("EffectDamageLowHp", &Card::EffectDamageLowHp);
  none("EffectStealMoney", &Card::EffectStealMoney);
  flag("EffectDefense", &Card::EffectDefense);
  flag("EffectWeaken", &Card::EffectWeaken);
  flag("EffectFire", &Card::EffectFire);
  flag("EffectPoison", &Card::EffectPoison);
  flag("EffectBlind", &Card::EffectBlind);
  flag("EffectFreeze", &Card::EffectFreeze);
  flag("EffectThorn", &Card::EffectThorn);
  flag("EffectShock", &Card::EffectShock);
  flag("EffectLock", &Card::EffectLock);
  flag("EffectDodges", &Card::EffectDodges);
  flag("EventFixedSpawnDice", &Card::EventFixedSpawnDice);
  number("DiceyRandomReturn", &Card::DiceyRandomReturn);
  flag("DiceyFixedReturn", &Card::DiceyFixedReturn);
  flag("DiceyLowerReturn", &Card::DiceyLowerReturn);
  flag("DiceyDublicate", &Card::DiceyDublicate);
  flag("DiceyPlusOneAndReturn", &Card::DiceyPlusOneAndReturn);
  flag("DiceMinusOneAndReturn", &Card::DiceMinusOneAndReturn);
  none("DiceCut", &Card::DiceCut);
  none("DiceClear", &Card::DiceClear);
  r.Register("DestroyCard", {ArgKind::Float}, [](Card& c, Args a) { c.DestroyCard(FloatArg(a)); });
  flag("LookThorn", &Card::LookThorn);
  return r;
}

// Handles each alternative of the stored variant; the braces reject a narrowing conversion at
// compile time.
ActionArg ToActionArg(const CardArgument& arg) {
  return std::visit([](auto v) { return ActionArg{v}; }, arg);
}

void BindList(const CardTemplate& pattern, const char* listName, const std::vector<CardAction>& list,
              std::vector<BoundCardActions::Bound>& out) {
  const auto& registry = CardActionRegistry();
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::vector<ActionArg> args;
    for (const auto& a : list[i].args) args.push_back(ToActionArg(a));
    auto bound = registry.Bind(list[i].name, std::move(args));
    // The first bad entry ends the whole binding. The index counts from zero, so the second entry
    // of EventCard is reported as EventCard[1].
    if (!bound)
      throw CardBindingError("card \"" + pattern.name + "\": " + listName + "[" + std::to_string(i) + "]: " +
                             bound.error);
    out.push_back(std::move(bound.action));
  }
}

}  // namespace

const engine::ActionRegistry<ActivationCards>& CardActionRegistry() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const engine::ActionRegistry<ActivationCards> registry = MakeRegistry();
  return registry;
}

BoundCardActions BindCardActions(const CardTemplate& pattern) {
  BoundCardActions bound;
  BindList(pattern, "LimitationEvent", pattern.LimitationEvent, bound.LimitationEvent);
  BindList(pattern, "EventCard", pattern.EventCard, bound.EventCard);
  BindList(pattern, "EffectEvent", pattern.EffectEvent, bound.EffectEvent);
  return bound;
}

}  // namespace game
