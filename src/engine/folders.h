// Folders on the desktop's disk (content, the data directory) through the standard library, so that
// the same calls build for the desktop, the browser's file system and a phone.
#pragma once

#include <string>
#include <vector>

namespace engine {

bool is_folder(const std::string& path);
bool is_file(const std::string& path);
// The folder that holds the running program; "." when the system does not tell.
std::string program_folder();
// Creates the folder and the ones above it that are missing; false when it does not exist after.
bool make_folders(const std::string& path);
// The names of the files (not folders) directly in a folder, sorted; none when it cannot be read.
std::vector<std::string> files_in(const std::string& path);

}  // namespace engine
