// The save file on disk: atomic writes, a backup of the last good file, and damaged files set aside.
//
// A write goes to a temporary file in the same folder, is flushed to disk, and is renamed over the
// save, and then the folder is flushed: a crash at any point leaves either the old file or the new one.
// Before that, a save that reads as a good record is copied to the backup, and one that does not is
// moved aside under a new name, so a file the game cannot read is never overwritten. Loading tries the
// save, then the backup, and otherwise reports a fresh record; the game starts either way.
#pragma once

#include <stdexcept>
#include <string>

#include "game/core/SaveData.h"

// A save file that cannot be written; the message names the file and the system's reason.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveFile {
 public:
  struct LoadResult {
    enum class Outcome {
      Loaded,        // the save was read
      LoadedBackup,  // the save was missing, empty or damaged, and the backup was read and restored
      Missing,       // there is no save and no usable backup: data holds a fresh record
      Empty,         // the save is empty and there is no usable backup: data holds a fresh record
      Damaged,       // the save cannot be read and there is no usable backup: data holds a fresh record
    };
    Outcome outcome = Outcome::Missing;
    SaveData data;
    // Where a save that could not be read was moved, or "" when none was.
    std::string set_aside_path;
    // Where a backup that could not be read was moved, or "".
    std::string backup_set_aside_path;
    // What happened, in one line, for a log or the save tool; "" for a plain Loaded.
    std::string message;
  };

  // The save "SaveData" in the folder `dir` (the application's private data directory).
  explicit SaveFile(std::string dir);
  // The save `name` in the folder `dir`; its backup and temporary files take its name as a prefix.
  SaveFile(std::string dir, std::string name);
  virtual ~SaveFile() = default;

  // dir + "/SaveData" (or the name given).
  std::string path() const;
  // The copy of the last good save: path() + ".bak".
  std::string backup_path() const;

  // Reads the save as described above. Never throws for a bad or unreadable file.
  LoadResult load();
  // Writes `data` as the save; throws SaveFileError when it cannot, leaving the old save in place.
  void write(const SaveData& data);
  // Where the last write() moved a save it could not read, or "".
  const std::string& last_set_aside_path() const { return last_set_aside_; }

 protected:
  // Called once the temporary file `temp_path` is complete and on disk, just before it is renamed over
  // the save. Tests make it throw to stand for a crash at the most delicate moment.
  virtual void before_rename(const std::string& temp_path) { (void)temp_path; }

 private:
  // Makes `bytes` the save by the steps above.
  void commit(const std::string& bytes);

  std::string dir_;
  std::string name_;
  std::string last_set_aside_;
};
