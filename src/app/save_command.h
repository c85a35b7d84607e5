// `tailrun save`: shows a save file as JSON and writes one from JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs `save show [FILE]` or `save import JSONFILE [FILE]`; `args` start after "save" and FILE
// defaults to `default_save_path`. `show` prints the record as one JSON object on one line; `import`
// checks the JSON strictly and writes it as a save, keeping the old file's backup and setting aside a
// file it cannot read. Returns 0 on success, 1 on an error (one line on `err`), 2 on bad usage.
int run_save_command(const std::vector<std::string>& args, const std::string& default_save_path,
                     std::ostream& out, std::ostream& err);
