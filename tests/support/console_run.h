// Runs console lines against an engine for a test: what they printed, the exit code and the errors.
#pragma once

#include <sstream>
#include <string>

#include "engine/console.h"

struct ConsoleRun {
  std::string out, errors;
  int code = 0;

  static ConsoleRun of(engine::Engine& e, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    engine::Console console(e, out, err);
    ConsoleRun r;
    r.code = console.run_script(in);
    r.out = out.str();
    r.errors = err.str();
    return r;
  }
};
