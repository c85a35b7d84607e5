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

// Reads a whole file of at most kMaxSaveFileBytes into `bytes`; returns 0 or an errno value, with
// EFBIG for a larger file.
int read_file(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (S_ISDIR(st.st_mode)) {
    err = EISDIR;
  } else {
    bytes.clear();
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        err = errno;
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
      if (bytes.size() > kMaxSaveFileBytes) {
        err = EFBIG;
        break;
      }
    }
  }
  ::close(fd);
  return err;
}

Contents inspect(const std::string& path) {
  Contents c;
  const int err = read_file(path, c.bytes);
  if (err == ENOENT) return c;
  c.state = Contents::State::Bad;
  if (err == EFBIG) {
    c.problem = "it is larger than any save";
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

// Writes `bytes` to a new file at `path` and flushes it to disk; removes it again on failure.
void write_synced(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail("cannot create " + path, errno);
  size_t done = 0;
  int err = 0;
  while (done < bytes.size() && err == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      err = errno;
    else
      done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(path.c_str());
    fail("cannot write " + path, err);
  }
}

// Makes `temp` the file `path` in one step.
void rename_over(const std::string& temp, const std::string& path) {
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    fail("cannot rename " + temp + " to " + path, err);
  }
}

// Flushes a folder's entries, so a rename in it survives a power cut. Best effort: some file systems
// (the browser's among them) cannot flush a folder, and the rename has happened either way.
void sync_dir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void make_dirs(const std::string& dir) {
  for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      fail("cannot create the folder " + part, errno);
    }
    if (slash == std::string::npos) break;
  }
}

// Moves a file the game cannot read to the first free name "<path>.damaged-N", never over another.
std::string set_aside(const std::string& path) {
  for (int n = 1; n <= 10000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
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

void SaveFile::write(const SaveData& data) { commit(encode_save(data)); }

void SaveFile::commit(const std::string& bytes) {
  last_set_aside_.clear();
  make_dirs(dir_);
  const std::string temp = path() + ".tmp";
  write_synced(temp, bytes);

  const Contents current = inspect(path());
  if (current.state == Contents::State::Good) {
    std::string backup;
    if (read_file(backup_path(), backup) != 0 || backup != current.bytes) {
      const std::string backup_temp = backup_path() + ".tmp";
      write_synced(backup_temp, current.bytes);
      rename_over(backup_temp, backup_path());
    }
  } else if (current.state == Contents::State::Bad) {
    last_set_aside_ = set_aside(path());
  }

  before_rename(temp);
  rename_over(temp, path());
  sync_dir(dir_);
}

SaveFile::LoadResult SaveFile::load() {
  using State = Contents::State;
  using Outcome = LoadResult::Outcome;
  LoadResult r;
  // Left by a write that stopped before its rename; the file it was to replace is still in place.
  ::unlink((path() + ".tmp").c_str());
  ::unlink((backup_path() + ".tmp").c_str());

  const Contents save = inspect(path());
  if (save.state == State::Good) {
    r.outcome = Outcome::Loaded;
    r.data = save.data;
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
      commit(backup.bytes);
    } catch (const SaveFileError& e) {
      message += std::string(", but could not restore it: ") + e.what();
    }
  } else {
    r.outcome = save.state == State::Missing ? Outcome::Missing
                : save.state == State::Empty ? Outcome::Empty
                                             : Outcome::Damaged;
    if (backup.state == State::Bad) {
      message += "; the backup is unusable too: " + backup.problem;
      try {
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
