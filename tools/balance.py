#!/usr/bin/env python3
"""Plays every hero's episodes with the run bot and prints the balance table.

Usage: python3 tools/balance.py [--pips build/release/pips] [--count 200] [--seed 1] [--jobs 6]
                                [--hero Knight] [--episode 2] [--markdown]

For each hero and episode it runs `pips --autoplay-run HERO EPISODE --seed S --count K` (several
at once, --jobs), then prints the bot's win rate per episode and, per enemy and map level, the
share of battles the enemy won. The targets it checks:

  * episode 1 won in 50-80 % of runs, later episodes never below 15 %;
  * no enemy wins more than 60 % of its battles at a level (only rows with 10 battles or more);
  * no run stuck.

It exits 1 when a target is missed, so it can gate a content change. --markdown prints the
tables in the form content/README.md keeps them.
"""

import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

HEROES = ["Knight", "Sharper", "Enchantress"]
BATTLE = re.compile(r"^battle=(won|lost) enemy=(.+) level=(\d+)$")
RUN = re.compile(r"^run=(won|lost) .*?(stuck=true)?$")


def play(pips, hero, episode, count, seed):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    done = subprocess.run([pips, "--autoplay-run", hero, str(episode), "--seed", str(seed), "--count", str(count)],
                          capture_output=True, text=True, env=env)
    runs = won = stuck = 0
    battles = collections.Counter()  # (enemy, level) -> battles
    enemy_wins = collections.Counter()
    for line in done.stdout.splitlines():
        m = BATTLE.match(line)
        if m:
            key = (m.group(2), int(m.group(3)))
            battles[key] += 1
            if m.group(1) == "lost":
                enemy_wins[key] += 1
            continue
        m = RUN.match(line)
        if m:
            runs += 1
            won += m.group(1) == "won"
            stuck += bool(m.group(2))
    if runs == 0:
        sys.stderr.write(f"{hero} {episode}: no runs ({done.stderr.strip().splitlines()[-1:]})\n")
    return hero, episode, runs, won, stuck, battles, enemy_wins


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pips", default=os.path.join(here, "..", "build", "release", "pips"))
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--hero", choices=HEROES, action="append")
    parser.add_argument("--episode", type=int, choices=range(1, 7), action="append")
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    heroes = args.hero or HEROES
    episodes = args.episode or list(range(1, 7))

    jobs = [(h, e) for h in heroes for e in episodes]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        # One seed per hero and episode: runs that play at once never share a seed (nor the data
        # folder the run bot names after it).
        futures = [pool.submit(play, args.pips, h, e, args.count, args.seed * 100 + HEROES.index(h) * 10 + e)
                   for h, e in jobs]
        for n, f in enumerate(concurrent.futures.as_completed(futures), 1):
            hero, episode, runs, won, stuck, battles, enemy_wins = f.result()
            results[(hero, episode)] = (runs, won, stuck, battles, enemy_wins)
            sys.stderr.write(f"[{n}/{len(jobs)}] {hero} episode {episode}: {won}/{runs} won\n")

    misses = []
    bar = "|" if args.markdown else " "
    print(f"{bar} Hero {bar} " + f" {bar} ".join(f"E{e}" for e in episodes) + f" {bar}" if args.markdown else
          "hero         " + "".join(f"{'E' + str(e):>8}" for e in episodes))
    if args.markdown:
        print("|---|" + "---|" * len(episodes))
    for h in heroes:
        cells = []
        for e in episodes:
            runs, won, stuck, _, _ = results[(h, e)]
            rate = 100.0 * won / runs if runs else 0.0
            cells.append(f"{rate:.0f} %" + (f" ({stuck} stuck)" if stuck else ""))
            if runs == 0 or stuck:
                misses.append(f"{h} episode {e}: {stuck} stuck of {runs} runs")
            if e == 1 and not 50 <= rate <= 80:
                misses.append(f"{h} episode 1: {rate:.0f} % won, target 50-80 %")
            if e > 1 and rate < 15:
                misses.append(f"{h} episode {e}: {rate:.0f} % won, target at least 15 %")
        print(f"{bar} {h} {bar} " + f" {bar} ".join(cells) + f" {bar}" if args.markdown else
              f"{h:<13}" + "".join(f"{c:>8}" for c in cells))

    # Enemies: battles and the enemy's wins by map level, over every hero and episode.
    battles = collections.Counter()
    enemy_wins = collections.Counter()
    for runs, won, stuck, b, w in results.values():
        battles.update(b)
        enemy_wins.update(w)
    print()
    print(f"{bar} Enemy {bar} Level {bar} Battles {bar} Enemy won {bar}" if args.markdown else
          f"{'enemy':<18}{'level':>6}{'battles':>9}{'enemy won':>11}")
    if args.markdown:
        print("|---|---|---|---|")
    for (enemy, level) in sorted(battles, key=lambda k: (-enemy_wins[k] / battles[k], k)):
        n = battles[(enemy, level)]
        rate = 100.0 * enemy_wins[(enemy, level)] / n
        if n >= 10 and rate > 60:
            misses.append(f"{enemy} at level {level}: wins {rate:.0f} % of {n} battles, target at most 60 %")
        print(f"{bar} {enemy} {bar} {level} {bar} {n} {bar} {rate:.0f} % {bar}" if args.markdown else
              f"{enemy:<18}{level:>6}{n:>9}{rate:>10.0f}%")
    if misses:
        print("\ntargets missed:\n  " + "\n  ".join(misses))
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
