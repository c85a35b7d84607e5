// The save file on disk: atomic writes, a backup of the last good file, and damaged files set aside.
//
// A write is the engine's durable replacement (engine/data_file.h): a temporary file flushed to disk
// and renamed over the save, then the folder flushed, so a crash at any point leaves the old file or
// the new one. A save known to read as a good record (this object loaded or wrote it, or read it just
// now) becomes the backup by a hard link, without a second write; one that does not read is moved
// aside under a new name first, so a file the game cannot read is never overwritten. Loading tries
// the save, then the backup, and otherwise reports a fresh record; the game starts either way.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/data_file.h"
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

  // Reads the save as described above. Never throws for a bad or unreadable file. With
  // `change_nothing` (the folder belongs to another copy of the game) nothing is set aside, restored
  // or removed: the files are only read.
  LoadResult load(bool change_nothing = false);
  // Writes `data` as the save now; throws SaveFileError when it cannot, leaving the old save in place.
  // A record equal to the one last written or loaded is not written again.
  void write(const SaveData& data);
  // Hands the write of `data` to `writer` (on its thread where it has one); its outcome is in
  // writer.result(). A record equal to the one last written or loaded is not written again.
  void submit(const SaveData& data, engine::DataFileWriter& writer);
  // Forgets what this object knew of the file on disk (after a write that failed), so the next write
  // looks at the file again and writes even an unchanged record.
  void forget() { known_ = Known::Nothing; }
  // Where the last write() or submit() moved a save it could not read, or "".
  const std::string& last_set_aside_path() const { return last_set_aside_; }

 protected:
  // Called once the temporary file `temp_path` is complete and on disk, just before it is renamed over
  // the save. Tests make it throw to stand for a crash at the most delicate moment.
  virtual void before_rename(const std::string& temp_path) { (void)temp_path; }

 private:
  // What this object knows of the file on disk.
  enum class Known { Nothing, Good, Absent };
  // The durable write that makes `bytes` the save, after setting aside a file it cannot read.
  engine::DurableWrite prepare(std::string bytes);

  std::string dir_;
  std::string name_;
  std::string last_set_aside_;
  Known known_ = Known::Nothing;
  std::string known_bytes_;  // the save's bytes when known_ is Good
};
