/*
 * Turns the program's arguments into a CommandLine, or throws std::invalid_argument with a message
 * for the user at the first fault. The words save, balance and check are looked for first, and
 * each returns with its own arguments gathered. Otherwise one loop reads the options in any order,
 * with need_value stepping the shared index onto each value, and the rules about which options go
 * together run after the loop, when all are known. The usage text is written by hand and must be
 * kept in step with the parser.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <stdexcept>

#include "adsdk/local_behaviour.h"
#include "engine/console.h"

namespace {

// Moves the caller's index onto the value, so the caller's own ++i goes on to the next option. The
// value is taken whatever it looks like: in "--stats --digest" the file is named "--digest". A
// flag standing last throws.
std::string need_value(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
  return args[++i];
}

// Seconds of game time: a finite number from 0 to a day ("nan", "inf" and "1e308" are not lengths).
double parse_seconds(const std::string& flag, const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Empty text is tested by itself, since strtod then reads nothing and *end is already the
  // terminator. A nonzero *end means leftovers, as in "12abc". The range is written as a negated
  // "within" because comparisons with NaN are false, and "v < 0 || v > max" would let it through.
  if (text.empty() || *end || !(v >= 0 && v <= engine::kMaxConsoleSeconds))
    throw std::invalid_argument(flag + " takes a number of seconds from 0 to " +
                                std::to_string(long(engine::kMaxConsoleSeconds)) + ", not \"" + text + "\"");
  return v;
}

// A whole number from 0 to `max`, written in decimal digits only (no sign, no blanks).
unsigned long long parse_whole(const std::string& flag, const std::string& text, unsigned long long max) {
  const std::string range = " takes a whole number from 0 to " + std::to_string(max) + ", not \"" + text + "\"";
  // The digits-only test comes before strtoull because that would take "-1" and wrap it to a huge
  // number. 20 digits is the length of 18446744073709551615, the largest 64-bit value; leading
  // zeros count towards the length too.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument(flag + range);
  // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE from an
  // earlier call would reject a good number.
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  // 99999999999999999999 passes the length test but overflows, which ERANGE catches; a number that
  // fits is then held to the caller's max.
  if (errno == ERANGE || v > max) throw std::invalid_argument(flag + range);
  return v;
}

std::string level_list() {
  std::string all;
  for (const char* name : kLevelNames) all += std::string(all.empty() ? "" : ", ") + name;
  return all;
}

}  // namespace

// A subcommand returns before the option loop, so its arguments do not meet the option rules:
// "check --headless" is refused by the check branch itself. balance and check count only as the
// very first argument.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  size_t i = 0;
  // "save" may come after a --data-dir, and its own --data-dir may stand anywhere after it.
  while (i + 1 < args.size() && args[i] == "--data-dir" && i + 2 < args.size() && args[i + 2] == "save") {
    c.data_dir = args[i + 1];
    i += 2;
  }
  if (i < args.size() && args[i] == "save") {
    c.save_command = true;
    for (++i; i < args.size(); ++i) {
      if (args[i] == "--data-dir") {
        // A folder given after save replaces one given before it.
        c.data_dir = need_value(args, i);
      } else {
        c.save_args.push_back(args[i]);
      }
    }
    // Catches an empty folder name on either side of save: data_dir is empty although the option
    // was given.
    if (c.data_dir.empty() && std::find(args.begin(), args.end(), "--data-dir") != args.end())
      throw std::invalid_argument("--data-dir needs a folder");
    return c;
  }
  i = 0;
  if (!args.empty() && args[0] == "balance") {
    c.balance_command = true;
    // Passed on unread, so "balance --help" does not reach the --help option below.
    c.balance_args.assign(args.begin() + 1, args.end());
    return c;
  }
  if (!args.empty() && args[0] == "check") {
    c.check_command = true;
    for (i = 1; i < args.size(); ++i) {
      if (args[i] == "--content") {
        c.content_dir = need_value(args, i);
      } else {
        throw std::invalid_argument("check takes only --content DIR, not \"" + args[i] + "\"");
      }
    }
    return c;
  }
  // The animal has a default, so its value alone cannot tell whether --animal was given.
  bool animal_given = false;
  for (; i < args.size(); ++i) {
    // Refers to the element in args, so a still names the option after need_value has moved i on.
    const std::string& a = args[i];
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--seconds") {
      c.seconds = parse_seconds(a, need_value(args, i));
    } else if (a == "--frames") {
      // The 5184000 in the usage text is 86400 seconds times 60 frames.
      c.frames = long(parse_whole(a, need_value(args, i), engine::kMaxConsoleFrames));
    } else if (a == "--seed") {
      // The limit is the largest 32-bit unsigned number, so the cast loses nothing.
      c.seed = std::uint32_t(parse_whole(a, need_value(args, i), 4294967295ull));
    } else if (a == "--data-dir") {
      c.data_dir = need_value(args, i);
      if (c.data_dir.empty()) throw std::invalid_argument("--data-dir needs a folder");
    } else if (a == "--content") {
      c.content_dir = need_value(args, i);
    } else if (a == "--script") {
      c.script = need_value(args, i);
      // An empty value is refused because the checks after the loop take an empty string to mean
      // the option was not given. The same holds for --record and --replay.
      if (c.script.empty()) throw std::invalid_argument("--script needs a file, or - for standard input");
    } else if (a == "--scene") {
      c.scene = need_value(args, i);
    } else if (a == "--screenshot") {
      c.screenshot = need_value(args, i);
    } else if (a == "--frame-times") {
      c.frame_times = need_value(args, i);
      if (c.frame_times.empty()) throw std::invalid_argument("--frame-times needs a file");
    } else if (a == "--first-frame-time") {
      c.first_frame_time = true;
    } else if (a == "--raster-cache") {
      c.raster_cache = need_value(args, i);
      if (c.raster_cache.empty()) throw std::invalid_argument("--raster-cache needs a folder");
    } else if (a == "--level") {
      c.level = need_value(args, i);
      // The check and the message read the same table, so a level added there is accepted and
      // listed at once, but the usage text has to be changed by hand.
      if (std::find(std::begin(kLevelNames), std::end(kLevelNames), c.level) == std::end(kLevelNames))
        throw std::invalid_argument("--level takes one of the levels " + level_list() + ", not \"" + c.level + "\"");
    } else if (a == "--animal") {
      const std::string text = need_value(args, i);
      // 0 stands for no good id: "abc", "0" and "1000001" all end with it, because the assignment
      // is skipped when parse_whole throws. The catch drops that message so that the one about the
      // table is shown instead. Whether the table holds the id is not checked here.
      unsigned long long id = 0;
      try {
        id = parse_whole(a, text, 1000000);
      } catch (const std::invalid_argument&) {
      }
      if (id < 1) throw std::invalid_argument("--animal takes an animal id from the \"Animals\" table, not \"" + text + "\"");
      c.animal = int(id);
      animal_given = true;
    } else if (a == "--upside-down") {
      c.upside_down = true;
    } else if (a == "--stats") {
      c.stats = need_value(args, i);
      if (c.stats.empty()) throw std::invalid_argument("--stats needs a file");
    } else if (a == "--one-run") {
      c.one_run = true;
    } else if (a == "--ads-placement" || a == "--ads-object") {
      const std::string mode = need_value(args, i);
      if (!adsdk::parse_behaviour(mode))
        throw std::invalid_argument(a + " takes " + adsdk::behaviour_names() + ", not \"" + mode + "\"");
      (a == "--ads-placement" ? c.ads_placement : c.ads_object) = mode;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--bot-skill") {
      c.bot_skill = need_value(args, i);
      if (std::find(std::begin(kBotSkills), std::end(kBotSkills), c.bot_skill) == std::end(kBotSkills))
        throw std::invalid_argument("--bot-skill takes beginner, casual, good or strong, not \"" + c.bot_skill + "\"");
    } else if (a == "--bot-touch") {
      c.bot_touch = true;
    } else if (a == "--record") {
      c.record = need_value(args, i);
      if (c.record.empty()) throw std::invalid_argument("--record needs a file");
    } else if (a == "--replay") {
      c.replay = need_value(args, i);
      if (c.replay.empty()) throw std::invalid_argument("--replay needs a file");
    } else if (a == "--digest") {
      c.digest = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else {
      throw std::invalid_argument("unknown argument \"" + a + "\"");
    }
  }
  // Must be set before the two checks that read it. "--animal 3" starts a run; "--animal 3 --level
  // 2" does not, as the animal then just leads in the named level.
  c.start_run = animal_given && c.level.empty();
  if (c.upside_down && !c.start_run)
    throw std::invalid_argument("--upside-down goes with --animal and without --level (a level's name says its mode)");
  if (c.start_run && (!c.record.empty() || !c.replay.empty() || !c.script.empty()))
    throw std::invalid_argument("a run started by --animal alone is not recorded, replayed or scripted: give --level too");
  if (c.seconds && c.frames) throw std::invalid_argument("give --seconds or --frames, not both");
  if (!c.script.empty() && !c.headless) throw std::invalid_argument("--script runs headless: add --headless");
  // Each pair holds whether an option was given and its flag; the first true one in this order is
  // named in the message. --scene is judged by its value, so giving "Start" outright passes.
  // --digest is not in the list and may go with a replay.
  if (!c.replay.empty()) {
    // A replay starts where the recording started and takes only the recorded input.
    for (auto [given, flag] : {std::pair{c.autoplay, "--autoplay"}, std::pair{!c.record.empty(), "--record"},
                               std::pair{bool(c.seed), "--seed"}, std::pair{!c.level.empty(), "--level"},
                               std::pair{!c.script.empty(), "--script"}, std::pair{c.scene != "Start", "--scene"}})
      if (given) throw std::invalid_argument(std::string("--replay plays the recording as it was: leave out ") + flag);
  }
  // --replay needs no mention here, as the replay checks above have already refused it together
  // with --script.
  if (!c.script.empty() && (!c.record.empty() || c.digest || c.autoplay))
    throw std::invalid_argument("--script runs console commands: --autoplay, --record and --digest go without it");
  // A headless run has no window for a player to close, so something must end it: a length, a
  // script or a recording.
  if (c.headless && !c.seconds && !c.frames && c.script.empty() && c.replay.empty())
    throw std::invalid_argument("--headless needs --seconds, --frames, --script or --replay");
  return c;
}

// One literal made of adjacent pieces, so the pointer stays valid for the whole program and the
// caller must not free it.
const char* UsageText() {
  // Limits, level names and bot skills are typed out here, while the parser takes them from
  // constants and tables: a change to kMaxConsoleSeconds, kMaxConsoleFrames, kLevelNames or
  // kBotSkills needs one here too. Option descriptions start at column 23; a flag too long for
  // that, such as --ads-placement, has its description on the next line.
  return "usage: tailrun [options]\n"
         "       tailrun [--data-dir DIR] save show [FILE]\n"
         "       tailrun [--data-dir DIR] save import JSONFILE [FILE]\n"
         "       tailrun check [--content DIR]\n"
         "       tailrun balance [--runs N] [--seconds S] [--jobs J] [--out DIR] ... (balance --help)\n"
         "\n"
         "Plays Tail Run in a window. Options:\n"
         "  --headless          no window and no sound; game time runs as fast as possible\n"
         "  --seconds S         run S seconds of game time (at most 86400), then exit\n"
         "  --frames N          run N frames of 1/60 s (at most 5184000), then exit\n"
         "  --script FILE       (headless) run console commands from FILE, - for standard input\n"
         "  --autoplay          the bot plays by itself: from the home screen through runs, dying,\n"
         "                      reviving and starting again, with the buttons and keys a player uses\n"
         "  --bot-skill NAME    how well it plays: beginner, casual, good or strong (the default)\n"
         "  --bot-touch         it taps the on-screen buttons instead of pressing keys\n"
         "  --record FILE       write the run to FILE: the seed, the content's version, the save it\n"
         "                      started from and every input, frame by frame\n"
         "  --replay FILE       play a recorded run back (instead of taking input) and check that it\n"
         "                      comes to the same state; exits 1 at the first difference\n"
         "  --digest            print a hash of the run's state every second of game time\n"
         "  --scene NAME        start in scene NAME instead of \"Start\"\n"
         "  --level NAME        start straight in level NAME: 1 2 3 4, 1Opposite .. 4Opposite, BossLV\n"
         "  --animal ID         the lead animal for --level, an id of the \"Animals\" table (default 1);\n"
         "                      without --level a run starts with it in a random level, as the\n"
         "                      selection screen's go button starts one\n"
         "  --upside-down       that run in the upside-down mode\n"
         "  --stats FILE        write the statistics of the runs played to FILE as JSON at the end\n"
         "  --one-run           quit when the first run ends and the game goes home\n"
         "  --screenshot FILE   save the last frame as a PNG before exiting (headless: the window's\n"
         "                      size, 1920x1080, the pixels that tap and touch coordinates name)\n"
         "  --frame-times FILE  write a line a frame to FILE: the scene, the frame's real milliseconds,\n"
         "                      and the sprite textures it made, rasterised anew, in milliseconds\n"
         "  --first-frame-time  (window) print \"first frame SECONDS\" once the first frame is on\n"
         "                      screen and \"last frame SECONDS\" when the frames end: the system's\n"
         "                      monotonic clock (CLOCK_MONOTONIC), to time the start and the shutdown\n"
         "                      from outside\n"
         "  --raster-cache DIR  keep the art rasterised for drawing in DIR (also headless, where a\n"
         "                      screenshot draws it) instead of the data folder's cache\n"
         "  --seed N            seed the random generator, 0 to 4294967295\n"
         "  --ads-placement MODE, --ads-object MODE\n"
         "                      how the local placement and object ad networks behave: ready (the\n"
         "                      default), notready, skip or fail\n"
         "  --data-dir DIR      keep the save file (DIR/SaveData) in DIR instead of the user's data\n"
         "                      folder, ~/.local/share/TailRun/TailRun (or under XDG_DATA_HOME)\n"
         "  --content DIR       read the game's content from DIR\n"
         "  --help              show this text\n"
         "\n"
         "save show prints the save file (DIR/SaveData) as JSON; save import writes one from JSON.\n"
         "check reads every table, template, scene, screen and animation of the content and lists\n"
         "every fault it finds; it exits 1 if there is one.\n"
         "\n"
         "Console commands (--script), one a line, # starts a comment:\n"
         "  step SECONDS        run SECONDS of game time in frames of 1/60 s (at most 86400)\n"
         "  frames N            run N frames of 1/60 s\n"
         "  seed N | scene NAME | timescale | active | echo TEXT\n"
         "  get Type.field | set Type.field JSON | dump Type | live Type\n"
         "  call Type.Operation(JSON, ...)   Type#k: the k-th live one; Type@ID: on object ID\n"
         "  transform Type [X Y [Z] | OBJECT]   where its object is; first puts it there\n"
         "  enemies [spawn KIND [X Y]]   the creatures the registry holds; one of a kind brought in\n"
         "  touch down ID X Y | touch move ID X Y | touch up ID   fingers (ID -1 is the mouse)\n"
         "  tap ID X Y          a finger down and up; X Y in window pixels, N% of the window or\n"
         "                      Nc units of the 1920x1080 canvas\n"
         "  key down|up|tap ACTION   Left, Right, Jump, Fire, Sprint, Skill or Pause\n"
         "  input               held actions, pointers, the last device and the window size\n"
         "  window [W H]        the window's size in pixels (headless 1920x1080; W H sets it)\n"
         "  music               the music playing and the audio backend\n"
         "  shot FILE [W H]     a PNG of the frame (headless: the window's size unless W H)\n"
         "  ads [placement|object MODE | close | thread on|off]   the ad networks: their state,\n"
         "                      their behaviour (ready, notready, skip, fail), the video's close button\n"
         "\n"
         "Exit codes: 0 success, 2 bad usage, 1 an error.\n";
}
