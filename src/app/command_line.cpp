#include "app/command_line.h"

#include <cstdlib>
#include <stdexcept>

namespace {

std::string need_value(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
  return args[++i];
}

double parse_number(const std::string& flag, const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end || v < 0) throw std::invalid_argument(flag + " takes a number of 0 or more, not \"" + text + "\"");
  return v;
}

long parse_count(const std::string& flag, const std::string& text) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < 0) throw std::invalid_argument(flag + " takes a whole number, not \"" + text + "\"");
  return v;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  size_t i = 0;
  if (!args.empty() && args[0] == "save") {
    c.save_command = true;
    for (i = 1; i < args.size(); ++i) {
      if (args[i] == "--data-dir") {
        c.data_dir = need_value(args, i);
      } else {
        c.save_args.push_back(args[i]);
      }
    }
    return c;
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--seconds") {
      c.seconds = parse_number(a, need_value(args, i));
    } else if (a == "--frames") {
      c.frames = parse_count(a, need_value(args, i));
    } else if (a == "--seed") {
      c.seed = unsigned(parse_count(a, need_value(args, i)));
    } else if (a == "--data-dir") {
      c.data_dir = need_value(args, i);
    } else if (a == "--content") {
      c.content_dir = need_value(args, i);
    } else if (a == "--script") {
      c.script = need_value(args, i);
    } else if (a == "--scene") {
      c.scene = need_value(args, i);
    } else if (a == "--screenshot") {
      c.screenshot = need_value(args, i);
    } else if (a == "--level") {
      c.level = need_value(args, i);
    } else if (a == "--animal") {
      long id = parse_count(a, need_value(args, i));
      if (id < 1) throw std::invalid_argument("--animal takes an animal id from the \"Animals\" table");
      c.animal = int(id);
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else {
      throw std::invalid_argument("unknown argument \"" + a + "\"");
    }
  }
  if (c.seconds && c.frames) throw std::invalid_argument("give --seconds or --frames, not both");
  if (!c.script.empty() && !c.headless) throw std::invalid_argument("--script runs headless: add --headless");
  if (c.headless && !c.seconds && !c.frames && c.script.empty())
    throw std::invalid_argument("--headless needs --seconds, --frames or --script");
  return c;
}

const char* UsageText() {
  return "usage: tailrun [options]\n"
         "       tailrun save show [FILE]\n"
         "       tailrun save import JSONFILE [FILE]\n"
         "\n"
         "Plays Tail Run in a window. Options:\n"
         "  --headless          no window and no sound; game time runs as fast as possible\n"
         "  --seconds S         run S seconds of game time, then exit\n"
         "  --frames N          run N frames, then exit\n"
         "  --script FILE       (headless) run console commands from FILE, - for standard input\n"
         "  --autoplay          the demo plays a run by itself\n"
         "  --scene NAME        start in scene NAME instead of \"Start\"\n"
         "  --level NAME        start straight in level NAME (\"1\" .. \"4\", \"1Opposite\" .., \"BossLV\")\n"
         "  --animal ID         the lead animal for --level, an id of the \"Animals\" table (default 1)\n"
         "  --screenshot FILE   save the last frame as a PNG before exiting (headless: drawn 1280x720)\n"
         "  --seed N            seed the random generator\n"
         "  --data-dir DIR      keep the save file in DIR\n"
         "  --content DIR       read the game's content from DIR\n"
         "  --help              show this text\n"
         "\n"
         "Console commands: step SECONDS, frames N, seed N, scene NAME, get Type.field,\n"
         "set Type.field JSON, dump Type, call Type.Operation(args), live Type, timescale, active.\n";
}
