// POSIX calls stay in this file: the desktop, the browser and Android all provide them.
#include "game/core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/core/save_format.h"

namespace {

std::string reason(int err) { return std::strerror(err); }

[[noreturn]] void fail(const std::string& what, int err) { throw SaveFileError(what + ": " + reason(err)); }

// What a file on disk holds.
struct Contents {
  enum class State { Missing, Empty, Good, Bad };
  State state = State::Missing;
  std::string bytes;
  SaveData data;
  // Why a Bad file is bad.
  std::string problem;
};

Contents inspect(const std::string& path) {
  Contents c;
  const int err = engine::read_data_file(path, kMaxSaveFileBytes, c.bytes);
  if (err == ENOENT || err == ENOTDIR) return c;  // no file (ENOTDIR: not even its folder)
  c.state = Contents::State::Bad;
  if (err == EFBIG) {
    c.problem = "it is larger than any save";
  } else if (err == EINVAL) {
    c.problem = "it is not a regular file";
  } else if (err != 0) {
    c.problem = "it cannot be read (" + reason(err) + ")";
  } else if (c.bytes.empty()) {
    c.state = Contents::State::Empty;
  } else {
    try {
      c.data = decode_save(c.bytes);
      c.state = Contents::State::Good;
    } catch (const SaveFormatError& e) {
      c.problem = e.what();
    }
  }
  return c;
}

// Moves a file the game cannot read to the first free name "<path>.damaged-N", never over another.
std::string set_aside(const std::string& path) {
  for (int n = 1; n <= 10000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (errno != ENOENT) fail("cannot move " + path + " aside", errno);
    if (::rename(path.c_str(), aside.c_str()) != 0) fail("cannot move " + path + " aside", errno);
    return aside;
  }
  throw SaveFileError("cannot move " + path + " aside: every name for it is taken");
}

}  // namespace

SaveFile::SaveFile(std::string dir) : SaveFile(std::move(dir), "SaveData") {}

SaveFile::SaveFile(std::string dir, std::string name) : dir_(std::move(dir)), name_(std::move(name)) {}

std::string SaveFile::path() const { return dir_ + "/" + name_; }

std::string SaveFile::backup_path() const { return path() + ".bak"; }

engine::DurableWrite SaveFile::prepare(std::string bytes) {
  last_set_aside_.clear();
  if (known_ == Known::Nothing) {
    const Contents current = inspect(path());
    if (current.state == Contents::State::Good) {
      known_ = Known::Good;
    } else if (current.state == Contents::State::Bad) {
      last_set_aside_ = set_aside(path());
      known_ = Known::Absent;
    } else {
      known_ = Known::Absent;  // missing or empty: nothing worth keeping
    }
  }
  engine::DurableWrite w;
  w.dir = dir_;
  w.name = name_;
  if (known_ == Known::Good) w.backup = name_ + ".bak";
  w.bytes = std::move(bytes);
  w.before_rename = [this](const std::string& temp) { before_rename(temp); };
  return w;
}

void SaveFile::write(const SaveData& data) {
  std::string bytes = encode_save(data);
  if (known_ == Known::Good && bytes == known_bytes_) return;
  engine::DurableWrite w = prepare(std::move(bytes));
  try {
    engine::write_durably(w);
  } catch (const engine::DataFileError& e) {
    known_ = Known::Nothing;
    throw SaveFileError(e.what());
  } catch (...) {
    known_ = Known::Nothing;
    throw;
  }
  known_ = Known::Good;
  known_bytes_ = std::move(w.bytes);
}

void SaveFile::submit(const SaveData& data, engine::DataFileWriter& writer) {
  std::string bytes = encode_save(data);
  if (known_ == Known::Good && bytes == known_bytes_) return;
  if (known_ == Known::Nothing) writer.flush();  // the file is looked at as the writes left it
  engine::DurableWrite w = prepare(bytes);
  w.before_rename = nullptr;  // the hook belongs to this object, which may be gone by then
  writer.submit(std::move(w));
  // Taken as written; a failure reported by the writer makes the owner call forget().
  known_ = Known::Good;
  known_bytes_ = std::move(bytes);
}

SaveFile::LoadResult SaveFile::load(bool change_nothing) {
  using State = Contents::State;
  using Outcome = LoadResult::Outcome;
  LoadResult r;
  if (!change_nothing) {
    // Left by a write that stopped before its rename; the file it was to replace is still in place.
    engine::remove_leftover_temporaries(dir_, name_);
    engine::remove_leftover_temporaries(dir_, name_ + ".bak");
  }
  known_ = Known::Nothing;

  const Contents save = inspect(path());
  if (save.state == State::Good) {
    r.outcome = Outcome::Loaded;
    r.data = save.data;
    known_ = Known::Good;
    known_bytes_ = save.bytes;
    return r;
  }
  std::string message;
  if (save.state == State::Missing) {
    message = path() + " does not exist";
  } else if (save.state == State::Empty) {
    message = path() + " is empty";
  } else {
    message = path() + " is unusable: " + save.problem;
    try {
      if (change_nothing) throw SaveFileError("left as it is");
      r.set_aside_path = set_aside(path());
      message += "; moved to " + r.set_aside_path;
    } catch (const SaveFileError& e) {
      message += std::string("; ") + e.what();
    }
  }

  const Contents backup = inspect(backup_path());
  if (backup.state == State::Good) {
    r.outcome = Outcome::LoadedBackup;
    r.data = backup.data;
    message += "; loaded the backup " + backup_path();
    try {
      if (change_nothing) throw engine::DataFileError("left as it is");
      known_ = Known::Absent;  // the save was moved aside or is empty: the backup is not replaced
      engine::DurableWrite w;
      w.dir = dir_;
      w.name = name_;
      w.bytes = backup.bytes;
      engine::write_durably(w);
      known_ = Known::Good;
      known_bytes_ = backup.bytes;
    } catch (const engine::DataFileError& e) {
      known_ = Known::Nothing;
      message += std::string(", but could not restore it: ") + e.what();
    }
  } else {
    r.outcome = save.state == State::Missing ? Outcome::Missing
                : save.state == State::Empty ? Outcome::Empty
                                             : Outcome::Damaged;
    if (backup.state == State::Bad) {
      message += "; the backup is unusable too: " + backup.problem;
      try {
        if (change_nothing) throw SaveFileError("left as it is");
        r.backup_set_aside_path = set_aside(backup_path());
        message += "; moved to " + r.backup_set_aside_path;
      } catch (const SaveFileError& e) {
        message += std::string("; ") + e.what();
      }
    }
    message += "; starting from a fresh record";
  }
  r.message = message;
  return r;
}
