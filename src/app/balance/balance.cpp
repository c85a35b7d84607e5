/*
 * Turns the balance command's arguments into a batch of bot runs, plays each in a process of its
 * own and sums them up. RunBalance drives it all: the options become a list of plans, each plan
 * becomes a command line for the host's program, and a loop keeps up to the chosen number of
 * workers going until every one has been reaped. Workers hand their results back through files in
 * their run's folder, not through pipes, so the parent needs to read them just after a worker
 * ends. The collected results go into summary.json, which must be on disk before the Python script
 * that makes the report from it is started.
 */
#include "app/balance/balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/balance/balance_summary.h"
#include "app/balance/run_stats.h"
#include "app/command_line.h"
#include "game/core/ConfigManager.h"

// POSIX has the program declare this itself; Spawn passes it on so that the children inherit the
// parent's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What the command line asks for, the defaults standing for flags not given. ParseOptions settles
// `jobs`, while `animals` may stay empty until RunBalance has read the table; Plans divides by the
// sizes of the three lists, so none may be empty by then.
struct BalanceOptions {
  int runs = 8;
  double seconds = 150;  // game seconds each worker plays at most
  int jobs = 0;          // 0: up to four, fewer on a smaller machine
  std::string out = "balance-report";
  uint32_t seed = 1;
  std::vector<std::string> skills{std::begin(kBotSkills), std::end(kBotSkills)};
  std::vector<int> animals;  // empty: every animal of the "Animals" table
  // False is the normal mode, true upside-down; the order here is the order in which Plans takes
  // them.
  std::vector<bool> modes{false, true};
  bool touch = false;
  bool charts = true;
  std::string content;
  bool help = false;
};

// Cuts at commas and drops empty items, so "a,,b" gives a and b, while "," or an empty text is
// refused. A list that comes back thus has at least one item. Repeated items stay and get a larger
// share of the runs.
std::vector<std::string> SplitList(const std::string& flag, const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  if (items.empty()) throw std::invalid_argument(flag + " needs a list, as in a,b,c");
  return items;
}

// Reads a decimal number within lo and hi, both allowed, or throws with a message for the user.
long WholeNumber(const std::string& flag, const std::string& text, long lo, long hi) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  // strtol by itself would take " 5" and "+5", so the digits are checked too; errno catches a
  // number too large for a long.
  if (text.empty() || *end || errno || v < lo || v > hi || text.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument(flag + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                ", not \"" + text + "\"");
  return v;
}

// Goes through the arguments once, a later flag overriding an earlier one. Anything wrong throws
// invalid_argument, which RunBalance turns into exit code 2; this holds even when --help is among
// the arguments, as the reading does not stop there.
BalanceOptions ParseOptions(const std::vector<std::string>& args) {
  BalanceOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the flag's value, so that the loop does not take the value for a flag next.
    // `a` still refers to the flag itself and can be used in messages.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--runs") {
      o.runs = int(WholeNumber(a, value(), 1, 10000));
    } else if (a == "--seconds") {
      o.seconds = double(WholeNumber(a, value(), 1, 86400));
    } else if (a == "--jobs") {
      o.jobs = int(WholeNumber(a, value(), 1, 64));
    } else if (a == "--out") {
      o.out = value();
      if (o.out.empty()) throw std::invalid_argument("--out needs a folder");
    } else if (a == "--seed") {
      // The upper limit leaves room for Plans to add the run's index: 2147483647 + 9999 still fits
      // in 32 bits unsigned.
      o.seed = uint32_t(WholeNumber(a, value(), 0, 2147483647));
    } else if (a == "--skills") {
      o.skills = SplitList(a, value());
      for (const std::string& s : o.skills)
        if (std::find(std::begin(kBotSkills), std::end(kBotSkills), s) == std::end(kBotSkills))
          throw std::invalid_argument("--skills takes beginner, casual, good and strong, not \"" + s + "\"");
    } else if (a == "--animals") {
      o.animals.clear();
      // Just the form of an id is checked here; whether the animal exists is known once RunBalance
      // has the content's table.
      for (const std::string& s : SplitList(a, value())) o.animals.push_back(int(WholeNumber(a, s, 1, 1000000)));
    } else if (a == "--modes") {
      o.modes.clear();
      for (const std::string& s : SplitList(a, value())) {
        if (s != "normal" && s != "upside-down")
          throw std::invalid_argument("--modes takes normal and upside-down, not \"" + s + "\"");
        o.modes.push_back(s == "upside-down");
      }
    } else if (a == "--bot-touch") {
      o.touch = true;
    } else if (a == "--no-charts") {
      o.charts = false;
    } else if (a == "--content") {
      o.content = value();
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      throw std::invalid_argument("balance: unknown argument \"" + a + "\"");
    }
  }
  // hardware_concurrency may return 0 when it cannot tell, which the clamp makes 1. The loop in
  // RunBalance needs at least one job to get anywhere.
  if (o.jobs == 0) o.jobs = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  return o;
}

// Each run's animal, mode and skill, spread so that every animal meets every skill and mode as the
// number of runs allows.
std::vector<BalancePlan> Plans(const BalanceOptions& o) {
  std::vector<BalancePlan> plans;
  const size_t skills = o.skills.size(), animals = o.animals.size(), modes = o.modes.size();
  for (int i = 0; i < o.runs; ++i) {
    const size_t n = size_t(i);
    BalancePlan p;
    p.index = i;
    p.seed = o.seed + uint32_t(i);
    p.bot_skill = o.skills[n % skills];
    // The mode changes after each full round of skills: with four skills and two modes, runs 0 to
    // 3 are normal, 4 to 7 upside-down, and run 8 is normal again.
    p.upside_down = o.modes[(n / skills) % modes];
    // Each round of animals starts one further on. With four animals and four skills, runs 0 to 3
    // take animals 0, 1, 2, 3 of the list and runs 4 to 7 take 1, 2, 3, 0; without the shift each
    // animal would keep meeting the same skill.
    p.animal = o.animals[(n + n / animals) % animals];
    plans.push_back(p);
  }
  return plans;
}

// Run 7 gets OUT/runs/007; an index above 999 simply takes four digits. The path may be relative,
// as the workers start in the parent's working directory.
std::string RunFolder(const BalanceOptions& o, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "%03d", index);
  return o.out + "/runs/" + name;
}

// Builds the command line that plays one plan, program first. The data and stats paths lie in the
// run's own folder, so workers going at the same time share no save and overwrite no results.
std::vector<std::string> WorkerArgs(const BalanceHost& host, const BalanceOptions& o, const BalancePlan& p) {
  const std::string dir = RunFolder(o, p.index);
  char seconds[32];
  // Gives "150" where std::to_string would give "150.000000".
  std::snprintf(seconds, sizeof seconds, "%.9g", o.seconds);
  std::vector<std::string> a{host.program, "--headless", "--autoplay", "--one-run", "--seconds", seconds,
                             "--seed", std::to_string(p.seed), "--bot-skill", p.bot_skill,
                             "--animal", std::to_string(p.animal), "--data-dir", dir + "/data",
                             "--stats", dir + "/stats.json"};
  if (p.upside_down) a.push_back("--upside-down");
  if (o.touch) a.push_back("--bot-touch");
  // A worker is a separate process and knows nothing of the content the parent chose, so the
  // folder is passed along.
  if (!o.content.empty()) {
    a.push_back("--content");
    a.push_back(o.content);
  }
  return a;
}

// Starts a program with its output in files; returns its process id.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out_file, const std::string& err_file, bool search) {
  std::vector<char*> argv;
  // The pointers lead into `args`, which outlives the call; the cast is there because posix_spawn
  // wants char* and the null pointer below ends the list.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // One shared descriptor keeps a single write position. Opening the same file twice would let the
  // two streams write over each other. The actions run in the order added, so 1 is already open
  // when it is copied to 2.
  if (err_file == out_file)
    posix_spawn_file_actions_adddup2(&files, 1, 2);
  else
    posix_spawn_file_actions_addopen(&files, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // With `search` a name without a slash is looked up on the PATH; otherwise it is taken as a
  // path.
  int failed = search ? posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ)
                      : posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns its error number, so the message comes from `failed`, not from errno.
  if (failed) throw std::runtime_error("cannot start \"" + args[0] + "\": " + std::strerror(failed));
  return pid;
}

// Makes one number of a wait status, as shells do: a worker ended by signal 9 gives 137, which
// cannot pass for success.
int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

// The last line that is not empty, taken as the reason a worker failed; an empty string when the
// file is missing or blank.
std::string LastLine(const std::string& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// Null stands for a file that is missing or does not parse, as a worker that died early may leave
// it. One bad run thus does not stop the batch, and Told checks for an object before looking
// inside.
engine::Json ReadJson(const std::string& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  try {
    return engine::Json::parse(in);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A line about a run that ended: what it played and how far it got.
std::string Told(const BalanceWorker& w, const std::map<int, std::string>& names) {
  const BalancePlan& p = w.plan;
  auto name = names.find(p.animal);
  std::string who = (name != names.end() ? name->second : "animal " + std::to_string(p.animal)) + ", " +
                    (p.upside_down ? "upside-down" : "normal") + ", " + p.bot_skill;
  // The exit code comes first: a failed worker is told as failed even if it left statistics.
  if (w.exit_code != 0) return who + ": failed with exit code " + std::to_string(w.exit_code) + ": " + w.error;
  if (!w.stats.is_object() || w.stats.value("runs", engine::Json::array()).empty()) return who + ": no run was played";
  const engine::Json& r = w.stats["runs"][0];
  char line[200];
  std::snprintf(line, sizeof line, ": level %d, %.0f s, %zu deaths, %s", r.value("level", 0), r.value("seconds", 0.0),
                r.value("deaths", engine::Json::array()).size(),
                r.value("ended", "") == "home" ? "the run ended" : "cut short by the time limit");
  return who + line;
}

// The folder the report goes to: new, empty, or holding an earlier report and nothing else (whose
// runs and charts go first, so that no old save or chart is taken for a new one).
void PrepareOut(const std::string& out) {
  std::error_code ec;
  if (fs::exists(out, ec)) {
    if (!fs::is_directory(out, ec)) throw std::runtime_error("\"" + out + "\" is not a folder");
    // Every name is checked before anything is removed, so a folder that is refused stays as it
    // was.
    for (const fs::directory_entry& entry : fs::directory_iterator(out, ec)) {
      const std::string name = entry.path().filename().string();
      if (name != "runs" && name != "charts" && name != "summary.json" && name != "report.md" && name != "report-log.txt")
        throw std::runtime_error("\"" + out + "\" holds something other than a balance report (\"" + name +
                                 "\"): give another --out");
    }
    fs::remove_all(out + "/runs", ec);
    fs::remove_all(out + "/charts", ec);
  }
  fs::create_directories(out + "/runs", ec);
  if (ec) throw std::runtime_error("cannot make the folder \"" + out + "/runs\": " + ec.message());
}

}  // namespace

// The defaults are written out by hand here and set in BalanceOptions, so a change to one needs
// the other.
const char* BalanceUsage() {
  return "usage: tailrun balance [options]\n"
         "\n"
         "Plays bot runs in parallel worker processes, each headless with its own seed and data folder\n"
         "(a fresh save), varying the lead animal, the mode and the bot's skill, and writes the report:\n"
         "OUT/summary.json, OUT/report.md and its charts in OUT/charts (drawn with matplotlib by\n"
         "tools/balance/balance_report.py; left out, with a message, when it is not installed).\n"
         "\n"
         "  --runs N            runs to play (default 8)\n"
         "  --seconds S         game seconds a run may last at most (default 150); a run ends earlier\n"
         "                      when the bot goes home after dying\n"
         "  --jobs J            workers at once (default: up to 4)\n"
         "  --out DIR           the report's folder (default balance-report)\n"
         "  --seed N            the first run's seed; run i has N + i (default 1)\n"
         "  --skills LIST       bot skills to take turns with (default beginner,casual,good,strong)\n"
         "  --animals LIST      lead animals, ids of the \"Animals\" table (default all of them)\n"
         "  --modes LIST        normal, upside-down or both (the default)\n"
         "  --bot-touch         the bots tap the on-screen buttons instead of pressing keys\n"
         "  --no-charts         the summary and report without charts\n"
         "  --content DIR       read the game's content from DIR\n";
}

// Returns 0 when all went well, 1 when a run or the report's script failed and 2 for bad
// arguments. Trouble with the folder, with starting or waiting for a worker, or with writing the
// summary leaves as an exception.
int RunBalance(const std::vector<std::string>& args, const BalanceHost& host, std::ostream& out, std::ostream& err) {
  BalanceOptions o;
  try {
    o = ParseOptions(args);
  } catch (const std::invalid_argument& e) {
    err << "tailrun: " << e.what() << "\nTry 'tailrun balance --help'.\n";
    return 2;
  }
  if (o.help) {
    out << BalanceUsage();
    return 0;
  }
  // Comes before the table is read, as --content can change where the animals come from.
  host.use_content(o.content);
  std::map<int, std::string> names;
  for (int id : ConfigManager::Ids("Animals")) names[id] = ConfigManager::GetConfigById("Animals", id).GetString("Animal");
  if (o.animals.empty())
    for (const auto& [id, name] : names) o.animals.push_back(id);
  for (int id : o.animals)
    if (!names.count(id)) {
      err << "tailrun: --animals: the \"Animals\" table has no animal " << id << "\n";
      return 2;
    }
  // Left until the arguments have passed, so that a mistyped id does not cost the user an earlier
  // report.
  PrepareOut(o.out);

  const std::vector<BalancePlan> plans = Plans(o);
  // Sized at once and indexed like `plans`: workers end in any order, yet the summary gets them in
  // run order.
  std::vector<BalanceWorker> workers(plans.size());
  std::map<pid_t, size_t> running;
  size_t next = 0, done = 0;
  out << "balance: " << plans.size() << " runs of at most " << o.seconds << " s, " << o.jobs << " at a time, into "
      << o.out << "\n";
  while (done < plans.size()) {
    // Fills the free places. As a job count is at least 1 and runs are still to be done, some
    // worker is going when waitpid is reached.
    while (next < plans.size() && int(running.size()) < o.jobs) {
      const BalancePlan& p = plans[next];
      const std::string dir = RunFolder(o, p.index);
      // Has to exist before the start, since opening out.txt and err.txt does not make folders.
      fs::create_directories(dir + "/data");
      workers[next].plan = p;
      running[Spawn(WorkerArgs(host, o, p), dir + "/out.txt", dir + "/err.txt", false)] = next;
      ++next;
    }
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("waiting for the workers: ") + std::strerror(errno));
    }
    auto it = running.find(pid);
    // A child that is not one of the runs is reaped but not counted.
    if (it == running.end()) continue;
    BalanceWorker& w = workers[it->second];
    // Frees the place for the next run, and the process id too, which the system may give out
    // again. `w` refers into `workers`, so it outlives the entry.
    running.erase(it);
    const std::string dir = RunFolder(o, w.plan.index);
    w.exit_code = ExitCode(status);
    w.stats = ReadJson(dir + "/stats.json");
    if (w.exit_code != 0) w.error = LastLine(dir + "/err.txt");
    ++done;
    out << "balance: " << done << "/" << plans.size() << " run " << w.plan.index << " (" << Told(w, names) << ")\n"
        << std::flush;
  }

  engine::Json summary = BalanceSummary(workers, names, RunStatsSettings{}.bucket_seconds);
  {
    std::ofstream file(o.out + "/summary.json");
    file << summary.dump(1) << "\n";
    // Flushed before the check, because a full disk may show only when the buffered text is
    // written out.
    if (!file.flush()) throw std::runtime_error("cannot write \"" + o.out + "/summary.json\"");
  }
  out << "balance: the summary is in " << o.out << "/summary.json\n";

  const std::string script = host.tools_dir + "/balance/balance_report.py";
  // Debian's own interpreter, which Debian's matplotlib is installed for, before any other on the path.
  const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  std::vector<std::string> report{python, script, o.out + "/summary.json", o.out};
  if (!o.charts) report.push_back("--no-charts");
  // Stands if the script cannot be started at all, so that this too ends in exit code 1.
  int code = 1;
  try {
    pid_t pid = Spawn(report, o.out + "/report-log.txt", o.out + "/report-log.txt", true);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    code = ExitCode(status);
  } catch (const std::exception& e) {
    err << "tailrun: " << e.what() << "\n";
  }
  std::ifstream log(o.out + "/report-log.txt");
  // The log holds the script's output and errors together, so its messages reach the user even
  // when it failed.
  for (std::string line; std::getline(log, line);) out << line << "\n";
  if (code != 0) err << "tailrun: the report's script (" << script << ") failed with exit code " << code << "\n";

  // Failed runs do not hold back the report; they show here and in the exit code.
  const size_t failed = summary["failed"].size();
  if (failed) err << "tailrun: " << failed << " of the runs failed; see " << o.out << "/summary.json\n";
  return failed || code != 0 ? 1 : 0;
}
