// pips_soak: plays many seeded bot battles of every hero against every enemy, and bot runs of
// every hero's episodes that have maps, in parallel worker processes and reports crashes, stuck
// battles and runs, and memory growth. A crash takes down only its
// worker: the battle that was running is reported (with the command that replays it) and a new
// worker goes on after it. Exit code 0 when every battle ended, none crashed and no worker grew
// beyond the limit; 1 otherwise; 2 for a bad command line or bad content.
//
//   pips_soak [--battles N] [--runs M] [--jobs J] [--seed S] [--max-seconds T]
//             [--max-run-seconds R] [--runs-advisory] [--max-growth-mb G] [--content DIR]
//
// Battle i plays pair i mod (heroes x enemies) with the autoplay's seed of `--seed S + i`, so
// `pips --autoplay-battle HERO ENEMY --seed S+i` replays it alone. Run r plays the r-th (hero,
// episode) with maps, cycling, with `--seed S + r`: `pips --autoplay-run HERO EPISODE --seed S+r`
// replays it.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayRun.h"
#include "game/content/ContentLoader.h"
#include "game/map/RunStart.h"

namespace {

struct Options {
  int battles = 10'000;
  int runs = 0;  // bot runs of the adventure map
  int jobs = 0;  // 0: one per processor
  std::uint64_t seed = 1;
  double maxSeconds = 1800;     // simulated seconds before a battle counts as stuck
  double maxRunSeconds = 4 * 3600;  // simulated seconds before a run counts as stuck (runs take up to ~3300)
  bool runsAdvisory = false;    // stuck runs are reported but do not fail the soak
  double maxGrowthMb = 64;   // a worker's resident memory may grow this much after its warm-up
  std::string contentDir;
};

struct Pair {
  std::string hero, enemy;  // for a run: the hero and the episode's number
};

// --- one worker process ---

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void WriteLine(int fd, const std::string& line) {
  std::string text = line + "\n";
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);
    at += n;
    left -= static_cast<std::size_t>(n);
  }
}

// One bot run of the adventure map: `episode` of `hero` with `seed`, from a new run to its end.
// Returns stuck, won and the simulated seconds.
struct MapRunOutcome {
  bool stuck = false, won = false;
  double seconds = 0;
};
MapRunOutcome PlayMapRun(const Options& options, const Pair& run, std::uint64_t seed) {
  game::AutoplayRunOptions o;
  o.hero = run.hero;
  o.episode = std::stoi(run.enemy);
  o.seed = seed;
  o.count = 1;
  o.contentDir = options.contentDir;
  o.maxRunSeconds = options.maxRunSeconds;
  std::ostringstream out, err;
  const int code = game::RunAutoplayRuns(o, out, err);
  MapRunOutcome outcome;
  const std::string text = out.str();
  outcome.stuck = code != 0 || text.find(" stuck=true") != std::string::npos;
  outcome.won = text.find("run=won") != std::string::npos;
  if (const auto at = text.find(" seconds=", text.find("run=")); at != std::string::npos)
    outcome.seconds = std::strtod(text.c_str() + at + 9, nullptr);
  return outcome;
}

// Jobs first, first + step, ... below battles + runs (battles first, then the map runs); one line
// before each ("B j") and one after ("R j stuck won turns seconds rssKb nodesLeft").
[[noreturn]] void Worker(const Options& options, const std::vector<Pair>& pairs, const std::vector<Pair>& runs,
                         int first, int step, int out) {
  int code = 0;
  try {
    game::AutoplayRunner runner(options.contentDir);
    const std::size_t nodes = runner.NodeCount();
    for (int i = first; i < options.battles + options.runs; i += step) {
      WriteLine(out, "B " + std::to_string(i));
      if (i >= options.battles) {
        const int r = i - options.battles;
        const MapRunOutcome o = PlayMapRun(options, runs[static_cast<std::size_t>(r) % runs.size()],
                                           options.seed + static_cast<std::uint64_t>(r));
        std::ostringstream line;
        line << "R " << i << ' ' << o.stuck << ' ' << o.won << " 0 " << o.seconds << ' ' << ResidentKb() << " 0";
        WriteLine(out, line.str());
        continue;
      }
      const Pair& pair = pairs[static_cast<std::size_t>(i) % pairs.size()];
      const std::uint64_t seed = game::BattleSeed(options.seed + static_cast<std::uint64_t>(i), 0);
      const game::BattleOutcome o = runner.Play(pair.hero, pair.enemy, seed, options.maxSeconds);
      std::ostringstream line;
      line << "R " << i << ' ' << o.stuck << ' ' << o.heroWon << ' ' << o.turns << ' ' << o.seconds << ' '
           << ResidentKb() << ' ' << (static_cast<long long>(runner.NodeCount()) - static_cast<long long>(nodes));
      WriteLine(out, line.str());
    }
  } catch (const std::exception& e) {
    WriteLine(out, std::string("E ") + e.what());
    code = 4;
  }
  ::close(out);
  _exit(code);
}

// --- the parent ---

struct Live {
  pid_t pid = -1;
  int fd = -1;
  int first = 0;       // its first battle
  int running = -1;    // the battle it started and has not reported
  int lastDone = -1;
  int done = 0;
  long warmKb = 0;     // resident memory after its warm-up battles
  long lastKb = 0;
  int warmBattles = 0;
  std::string buffer;
};

struct Totals {
  int finished = 0, heroWins = 0, enemyWins = 0, stuck = 0, crashes = 0, leakyBattles = 0;
  int runsFinished = 0, runsWon = 0, runsStuck = 0;
  double simulated = 0;
  long maxWarmKb = 0, maxGrowthKb = 0;
  int growthBattles = 0;  // battles over which the largest growth happened
  std::vector<std::string> problems;
};

constexpr int kWarmUpBattles = 20;

std::vector<Pair> gRuns;  // the (hero, episode) runs cycle through

std::string Replay(const Options& options, const std::vector<Pair>& pairs, int i) {
  if (i >= options.battles) {
    const int r = i - options.battles;
    const Pair& run = gRuns[static_cast<std::size_t>(r) % gRuns.size()];
    return "pips --autoplay-run \"" + run.hero + "\" " + run.enemy + " --seed " +
           std::to_string(options.seed + static_cast<std::uint64_t>(r)) +
           (options.contentDir.empty() ? "" : " --content \"" + options.contentDir + "\"");
  }
  const Pair& pair = pairs[static_cast<std::size_t>(i) % pairs.size()];
  return "pips --autoplay-battle \"" + pair.hero + "\" \"" + pair.enemy + "\" --seed " +
         std::to_string(options.seed + static_cast<std::uint64_t>(i)) +
         (options.contentDir.empty() ? "" : " --content \"" + options.contentDir + "\"");
}

Live Spawn(const Options& options, const std::vector<Pair>& pairs, int first, int step) {
  int fds[2];
  if (::pipe(fds) != 0) {
    std::perror("pips_soak: pipe");
    std::exit(2);
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("pips_soak: fork");
    std::exit(2);
  }
  if (pid == 0) {
    ::close(fds[0]);
    Worker(options, pairs, gRuns, first, step, fds[1]);
  }
  ::close(fds[1]);
  Live live;
  live.pid = pid;
  live.fd = fds[0];
  live.first = first;
  return live;
}

void Take(const Options& options, const std::vector<Pair>& pairs, Live& live, const std::string& line, Totals& totals) {
  std::istringstream in(line);
  char kind = 0;
  in >> kind;
  if (kind == 'B') {
    in >> live.running;
    return;
  }
  if (kind == 'E') {
    totals.problems.push_back("a worker stopped: " + line.substr(2));
    return;
  }
  if (kind != 'R') return;
  int i = 0, turns = 0;
  bool stuck = false, heroWon = false;
  double seconds = 0;
  long kb = 0, nodesLeft = 0;
  in >> i >> stuck >> heroWon >> turns >> seconds >> kb >> nodesLeft;
  live.running = -1;
  live.lastDone = i;
  ++live.done;
  if (i >= options.battles) {
    ++totals.runsFinished;
    totals.runsWon += heroWon ? 1 : 0;
    if (stuck) {
      ++totals.runsStuck;
      totals.problems.push_back("stuck run: run " + std::to_string(i - options.battles) + ": " + Replay(options, pairs, i));
    }
  } else {
    ++totals.finished;
  }
  totals.simulated += seconds;
  if (i >= options.battles) {
  } else if (stuck) {
    ++totals.stuck;
    totals.problems.push_back("stuck: battle " + std::to_string(i) + " (" + std::to_string(turns) +
                              " turns, no ending in " + std::to_string(static_cast<long long>(seconds)) +
                              " s): " + Replay(options, pairs, i));
  } else {
    (heroWon ? totals.heroWins : totals.enemyWins)++;
  }
  if (nodesLeft != 0) {
    ++totals.leakyBattles;
    if (totals.leakyBattles <= 5)
      totals.problems.push_back("nodes left behind: battle " + std::to_string(i) + " (" + std::to_string(nodesLeft) +
                                "): " + Replay(options, pairs, i));
  }
  live.lastKb = kb;
  if (live.done == kWarmUpBattles) live.warmKb = kb;
  if (live.done > kWarmUpBattles) {
    live.warmBattles = live.done - kWarmUpBattles;
    if (kb - live.warmKb > totals.maxGrowthKb) {
      totals.maxGrowthKb = kb - live.warmKb;
      totals.growthBattles = live.warmBattles;
    }
  }
  totals.maxWarmKb = std::max(totals.maxWarmKb, live.warmKb);
}

bool ParseInt(const char* text, int& out, int low, int high) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && out >= low && out <= high;
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && out > 0;
}

const char* kUsage =
    "usage: pips_soak [--battles N] [--runs M] [--jobs J] [--seed S] [--max-seconds T] [--max-run-seconds R]\n"
    "                 [--runs-advisory] [--max-growth-mb G] [--content DIR]\n"
    "Plays N seeded bot battles (default 10000) of every hero against every enemy, and M bot runs of the\n"
    "heroes' episodes that have maps (default 0), in J worker processes\n"
    "(default: one per processor) and reports crashes, stuck battles and memory growth.\n";

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int a = 1; a < argc; ++a) {
    const std::string flag = argv[a];
    const char* value = a + 1 < argc ? argv[a + 1] : nullptr;
    bool ok = value != nullptr;
    if (flag == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (flag == "--battles" && ok) {
      ok = ParseInt(value, options.battles, 0, 100'000'000);
    } else if (flag == "--runs" && ok) {
      ok = ParseInt(value, options.runs, 0, 100'000'000);
    } else if (flag == "--jobs" && ok) {
      ok = ParseInt(value, options.jobs, 1, 1024);
    } else if (flag == "--seed" && ok) {
      char* end = nullptr;
      options.seed = std::strtoull(value, &end, 10);
      ok = end && *end == '\0';
    } else if (flag == "--max-seconds" && ok) {
      ok = ParseNumber(value, options.maxSeconds);
    } else if (flag == "--max-run-seconds" && ok) {
      ok = ParseNumber(value, options.maxRunSeconds);
    } else if (flag == "--runs-advisory") {
      options.runsAdvisory = true;
      ok = true;
      --a;  // takes no value
    } else if (flag == "--max-growth-mb" && ok) {
      ok = ParseNumber(value, options.maxGrowthMb);
    } else if (flag == "--content" && ok) {
      options.contentDir = value;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "pips_soak: bad argument '%s'\n%s", flag.c_str(), kUsage);
      return 2;
    }
    ++a;
  }
  if (options.jobs == 0) options.jobs = std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));

  std::vector<Pair> pairs;
  try {
    const game::Content content =
        game::LoadContent(options.contentDir.empty() ? std::string(PIPS_CONTENT_DIR) : options.contentDir);
    for (const auto* hero : content.Heroes())
      for (const auto* enemy : content.Enemies()) pairs.push_back({hero->Name_en(), enemy->Name_En()});
  } catch (const game::ContentError& e) {
    std::fprintf(stderr, "pips_soak: bad content: %s\n", e.what());
    return 2;
  }
  if (pairs.empty()) {
    std::fprintf(stderr, "pips_soak: the content has no hero or no enemy\n");
    return 2;
  }
  if (options.runs > 0) {
    const game::Content content =
        game::LoadContent(options.contentDir.empty() ? std::string(PIPS_CONTENT_DIR) : options.contentDir);
    for (const auto* hero : content.Heroes())
      for (int episode = 1; episode <= 6; ++episode)
        if (game::CheckRunStart(content, hero->Name_en(), episode, {}).empty())
          gRuns.push_back({hero->Name_en(), std::to_string(episode)});
    if (gRuns.empty()) {
      std::fprintf(stderr, "pips_soak: no episode has maps to run\n");
      return 2;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  const int total = options.battles + options.runs;
  const int jobs = std::max(1, std::min(options.jobs, std::max(1, total)));
  std::vector<Live> workers;
  for (int w = 0; w < jobs && w < total; ++w) workers.push_back(Spawn(options, pairs, w, jobs));

  Totals totals;
  while (!workers.empty()) {
    std::vector<pollfd> polls;
    for (const Live& live : workers) polls.push_back({live.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("pips_soak: poll");
      return 2;
    }
    for (std::size_t k = polls.size(); k-- > 0;) {
      if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Live& live = workers[k];
      char chunk[4096];
      const ssize_t got = ::read(live.fd, chunk, sizeof chunk);
      if (got > 0) {
        live.buffer.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t nl; (nl = live.buffer.find('\n')) != std::string::npos;) {
          Take(options, pairs, live, live.buffer.substr(0, nl), totals);
          live.buffer.erase(0, nl + 1);
        }
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      // The worker closed its end: it finished, or it died.
      ::close(live.fd);
      int status = 0;
      ::waitpid(live.pid, &status, 0);
      const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      int resumeAt = -1;
      if (!clean && live.running >= 0) {
        ++totals.crashes;
        const std::string how = WIFSIGNALED(status) ? std::string("signal ") + strsignal(WTERMSIG(status))
                                                    : "exit " + std::to_string(WEXITSTATUS(status));
        totals.problems.push_back("crash (" + how + "): battle " + std::to_string(live.running) + ": " +
                                  Replay(options, pairs, live.running));
        resumeAt = live.running + jobs;
      } else if (!clean) {
        ++totals.crashes;
        totals.problems.push_back("a worker died outside a battle (status " + std::to_string(status) + ")");
      }
      workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
      if (resumeAt >= 0 && resumeAt < total) workers.push_back(Spawn(options, pairs, resumeAt, jobs));
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double growthMb = static_cast<double>(totals.maxGrowthKb) / 1024.0;
  std::printf("soak: battles=%d of %zu pairs (%d finished) jobs=%d seed=%llu wall=%.1fs simulated=%.0fs\n",
              options.battles, pairs.size(), totals.finished, jobs, static_cast<unsigned long long>(options.seed), wall,
              totals.simulated);
  std::printf("soak: hero_wins=%d enemy_wins=%d stuck=%d crashes=%d battles_leaving_nodes=%d\n", totals.heroWins,
              totals.enemyWins, totals.stuck, totals.crashes, totals.leakyBattles);
  std::printf("soak: memory: a worker held at most %.1f MiB after %d warm-up battles; largest growth after it %+.1f MiB "
              "over %d battles (limit %.0f MiB)\n",
              static_cast<double>(totals.maxWarmKb) / 1024.0, kWarmUpBattles, growthMb, totals.growthBattles,
              options.maxGrowthMb);
  if (options.runs > 0)
    std::printf("soak: map runs=%d of %zu hero episodes (%d finished) won=%d stuck=%d\n", options.runs, gRuns.size(),
                totals.runsFinished, totals.runsWon, totals.runsStuck);
  else
    std::printf("soak: map runs: none asked (--runs M)\n");
  for (const std::string& problem : totals.problems) std::printf("soak: %s\n", problem.c_str());

  const bool grew = growthMb > options.maxGrowthMb;
  if (grew) std::printf("soak: memory grew beyond the limit\n");
  if (totals.runsStuck > 0 && options.runsAdvisory)
    std::printf("soak: %d stuck runs reported above do not fail this soak (--runs-advisory)\n", totals.runsStuck);
  const bool ok = totals.crashes == 0 && totals.stuck == 0 && (totals.runsStuck == 0 || options.runsAdvisory) &&
                  totals.leakyBattles == 0 && !grew && totals.finished + totals.runsFinished + totals.crashes >= total;
  std::printf("soak: %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
