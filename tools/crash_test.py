#!/usr/bin/env python3
"""Crash test of the run save: kills bot runs with SIGKILL at random moments and checks the save.

Usage: python3 tools/crash_test.py --pips build/release/pips [--kills 100] [--seed 1]
                                   [--hero Knight] [--episode 1] [--pause-ms 5] [--max-delay 0.35]

In a fresh data folder it starts `pips --autoplay-run HERO EPISODE --data-dir DIR` and kills it
(SIGKILL) after a random delay; every file write of the game is slowed by --pause-ms (twice: in
the middle of the bytes and before the rename, PIPS_CRASH_TEST_WRITE_PAUSE_MS) so that some kills
land inside a write. After each kill:

  * the preferences file parses and holds a whole run save, or none (no run-save key without
    "Story", every key with its kind and range when "Story" is there);
  * the save is the one the killed process said it saved last ("saved=N"), or the next one it
    was writing when it died (a newer save, or the erase at the run's end);
  * when a save is there, `--continue` resumes from it: its "continued=N map=... hero_hp=..."
    line names the saved level, map and counters. That continued run is the next one killed
    (the last kill's save is resumed once more at the end), so resumes == saves_intact.

A run that ends before its kill starts a fresh one (not counted). Prints the figures and exits 0
when every check held, 1 otherwise.
"""

import argparse
import glob
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERO_INTS = ["Hero_NowHp", "Hero_MaxHp", "Hero_Money", "Hero_NumberDice", "Hero_Level", "Hero_Experience"]
SAVE_TEXTS = ["Story", "Hero_Name_Ru", "Hero_Name_En"] + ["Level_%d" % n for n in range(1, 7)]
SAVE_INTS = ["Episode", "NowMap"] + HERO_INTS
CARD_KEY = re.compile(r"^[PC]_Card_(\d+)$")
ROOMS_INTS = ["Rooms_TradeOffer"]  # present only while the trade window keeps a card on offer


class Failure(Exception):
    pass


def read_save(data):
    """The run save in the preferences file: None when there is none; raises Failure when the
    file does not parse or holds part of a save."""
    path = os.path.join(data, "prefs.json")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        raw = f.read()
    try:
        doc = json.loads(raw.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        raise Failure("prefs.json does not parse (%s): %r" % (e, raw[:200]))
    if not isinstance(doc, dict) or not isinstance(doc.get("ints", {}), dict) or not isinstance(doc.get("texts", {}), dict):
        raise Failure("prefs.json is not the store's layout: %r" % raw[:200])
    ints, texts = doc.get("ints", {}), doc.get("texts", {})
    run_keys = set(SAVE_TEXTS + SAVE_INTS + ROOMS_INTS)
    present = sorted(k for k in list(ints) + list(texts) if k in run_keys or CARD_KEY.match(k))
    if "Story" not in texts:
        if present:
            raise Failure("run-save keys without \"Story\" (a partial save): %s" % present)
        return None
    missing = [k for k in SAVE_TEXTS if not isinstance(texts.get(k), str)] + [
        k for k in SAVE_INTS if not isinstance(ints.get(k), int)]
    if missing:
        raise Failure("a save without %s" % missing)
    for key in ROOMS_INTS:
        if key in texts or (key in ints and not isinstance(ints[key], int)):
            raise Failure("a bad rooms key %s" % key)
    for key in list(ints) + list(texts):
        m = CARD_KEY.match(key)
        if m and (key not in ints or int(m.group(1)) >= (6 if key[0] == "P" else 24)):
            raise Failure("a bad card key %s" % key)
    if not 0 <= ints["NowMap"] <= 5 or not 1 <= ints["Episode"] <= 6:
        raise Failure("NowMap %s / Episode %s out of range" % (ints["NowMap"], ints["Episode"]))
    if not 1 <= ints["Hero_NowHp"] <= ints["Hero_MaxHp"]:
        raise Failure("health %s/%s" % (ints["Hero_NowHp"], ints["Hero_MaxHp"]))
    return {"level": ints["NowMap"] + 1, "map": texts["Level_%d" % (ints["NowMap"] + 1)],
            "hp": "%d/%d" % (ints["Hero_NowHp"], ints["Hero_MaxHp"]), "coins": ints["Hero_Money"],
            "dice": ints["Hero_NumberDice"], "hero_level": ints["Hero_Level"]}


def events(lines):
    """The save events a process printed: ("saved", N) and ("none",) and ("continued", N)."""
    out = []
    for line in lines:
        m = re.match(r"^(saved|continued)=(\d+|none)\b", line)
        if m:
            out.append(("none",) if m.group(2) == "none" else (m.group(1), int(m.group(2))))
    return out


def allowed_levels(start, evs):
    """The file states a kill may leave: the last event's, or the one being written after it.
    Levels are 2..6; None is no save."""
    last = evs[-1] if evs else start
    if last[0] == "none":
        return {None} if evs else {None, 2}  # a fresh run may have written its first save
    n = last[1]
    # Saved at N: that save, the next one being written, or the erase of a run that just ended.
    return {n, n + 1 if n < 6 else None, None}


class Process:
    def __init__(self, cmd, env):
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
        self.lines = []
        self.err = []
        self.cond = threading.Condition()
        self.threads = [threading.Thread(target=self._read, args=(self.proc.stdout, self.lines), daemon=True),
                        threading.Thread(target=self._read, args=(self.proc.stderr, self.err), daemon=True)]
        for t in self.threads:
            t.start()

    def _read(self, stream, into):
        for line in stream:
            with self.cond:
                into.append(line.rstrip("\n"))
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def wait_line(self, prefix, timeout):
        end = time.monotonic() + timeout
        with self.cond:
            while True:
                for line in self.lines:
                    if line.startswith(prefix):
                        return line
                if self.proc.poll() is not None and not self.threads[0].is_alive():
                    return None
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(min(left, 0.05))

    def kill(self):
        """SIGKILL; True when the process was still running."""
        alive = self.proc.poll() is None
        if alive:
            os.kill(self.proc.pid, signal.SIGKILL)
        self.proc.wait()
        for t in self.threads:
            t.join(5)
        return alive and self.proc.returncode == -signal.SIGKILL


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--pips", required=True)
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--hero", default="Knight")
    ap.add_argument("--episode", type=int, default=1)
    ap.add_argument("--pause-ms", type=int, default=5)
    ap.add_argument("--max-delay", type=float, default=0.35)
    ap.add_argument("--keep", action="store_true", help="keep the data folder")
    args = ap.parse_args()

    rnd = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="pips-crash-")
    env = dict(os.environ, PIPS_CRASH_TEST_WRITE_PAUSE_MS=str(args.pause_ms), SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy")
    base = [args.pips, "--autoplay-run", args.hero, str(args.episode), "--data-dir", data]
    figures = {"kills": 0, "inside_writes": 0, "inside_save_writes": 0, "saves_intact": 0, "no_save": 0, "resumes": 0, "fresh_runs": 0,
               "runs_ended_before_kill": 0}
    failures = []
    started = time.monotonic()
    run_seed = args.seed * 1000
    try:
        while figures["kills"] < args.kills and len(failures) < 5:
            try:
                save = read_save(data)
            except Failure as e:
                failures.append("before a start: %s" % e)
                break
            run_seed += 1
            if save:
                proc = Process(base + ["--seed", str(run_seed), "--continue"], env)
                line = proc.wait_line("continued=", 20)
                if line is None:
                    proc.kill()
                    failures.append("--continue did not resume the save at level %d: %s %s" % (
                        save["level"], proc.lines[-3:], proc.err[-3:]))
                    continue
                want = "continued=%d map=%s hero_hp=%s coins=%d dice=%d hero_level=%d" % (
                    save["level"], save["map"], save["hp"], save["coins"], save["dice"], save["hero_level"])
                if line != want:
                    failures.append("resumed as '%s', saved as '%s'" % (line, want))
                else:
                    figures["resumes"] += 1
                start = ("continued", save["level"])
            else:
                figures["fresh_runs"] += 1
                proc = Process(base + ["--seed", str(run_seed)], env)
                start = ("none",)
            time.sleep(rnd.uniform(0.0, args.max_delay))
            if not proc.kill():
                figures["runs_ended_before_kill"] += 1
                if proc.proc.returncode != 0:
                    failures.append("a run ended with %s: %s" % (proc.proc.returncode, proc.err[-3:]))
                continue
            figures["kills"] += 1
            temporaries = glob.glob(os.path.join(data, ".*.tmp-*"))
            if temporaries:
                figures["inside_writes"] += 1
                # A run save's bytes name the hero's counters; an erase's do not.
                if any(b"Hero_" in open(t, "rb").read() or b"NowMap" in open(t, "rb").read() for t in temporaries):
                    figures["inside_save_writes"] += 1
                for t in temporaries:
                    os.unlink(t)
            try:
                after = read_save(data)
            except Failure as e:
                failures.append("kill %d: %s" % (figures["kills"], e))
                continue
            evs = events(proc.lines)
            allowed = allowed_levels(start, evs)
            level = after["level"] if after else None
            if level not in allowed:
                failures.append("kill %d: the file holds %s, the run said %s last (allowed %s)" % (
                    figures["kills"], level, evs[-1] if evs else start, sorted(allowed, key=str)))
                continue
            figures["saves_intact" if after else "no_save"] += 1
        # The last kill's save is resumed too.
        last = read_save(data) if not failures else None
        if last:
            proc = Process(base + ["--seed", str(run_seed + 1), "--continue"], env)
            line = proc.wait_line("continued=", 20)
            proc.kill()
            if line and line.startswith("continued=%d map=%s " % (last["level"], last["map"])):
                figures["resumes"] += 1
            else:
                failures.append("--continue did not resume the last save (level %d): %s" % (last["level"], line))
    finally:
        if not args.keep:
            shutil.rmtree(data, ignore_errors=True)
    seconds = time.monotonic() - started
    print("kills=%d inside_writes=%d inside_save_writes=%d saves_intact=%d no_save=%d resumes=%d fresh_runs=%d "
          "runs_ended_before_kill=%d seconds=%.1f" % (
              figures["kills"], figures["inside_writes"], figures["inside_save_writes"], figures["saves_intact"],
              figures["no_save"],
                            figures["resumes"], figures["fresh_runs"], figures["runs_ended_before_kill"], seconds))
    for f in failures:
        print("FAIL: " + f)
    if figures["kills"] < args.kills:
        print("FAIL: only %d kills" % figures["kills"])
    return 1 if failures or figures["kills"] < args.kills else 0


if __name__ == "__main__":
    sys.exit(main())
