// POSIX calls stay in this file: the desktop, the browser and Android all provide them.
#include "engine/data_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The browser build without threads writes at once; every other platform may write on a thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TAILRUN_WRITER_THREAD 0
#else
#define TAILRUN_WRITER_THREAD 1
#endif

namespace engine {
namespace {

std::string reason(int err) { return std::strerror(err); }

[[noreturn]] void fail(const std::string& what, int err) { throw DataFileError(what + ": " + reason(err)); }

bool is_regular_or_missing(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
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

// Writes `bytes` to a new file at `path`, not yet flushed, and leaves it open in `fd`; removes it again
// on failure. Returns 0 or the errno value of what failed.
int write_new(const std::string& path, const std::string& bytes, int& fd) {
  // A leftover file of that name is replaced; a link planted there is not followed.
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  // (Without a reader, a FIFO planted at the name fails the open with ENXIO instead of waiting.)
  if (fd < 0) return errno;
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
  if (err != 0) {
    ::close(fd);
    fd = -1;
    ::unlink(path.c_str());
  }
  return err;
}

// Makes the current `path` also the file `backup`, by a hard link put in place with one rename.
// False when the file system has no hard links (the caller then renames instead).
bool link_as_backup(const std::string& path, const std::string& backup) {
  const std::string temp = backup + ".tmp";
  int r = ::link(path.c_str(), temp.c_str());
  if (r != 0 && errno == EEXIST) {
    ::unlink(temp.c_str());  // left by a write that stopped half-way
    r = ::link(path.c_str(), temp.c_str());
  }
  if (r != 0) {
    const int err = errno;
    if (err == ENOENT) return true;  // no old file: nothing to keep
    if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS || err == EXDEV || err == EMLINK)
      return false;
    fail("cannot keep " + path + " as " + backup, err);
  }
  if (::rename(temp.c_str(), backup.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    fail("cannot keep " + path + " as " + backup, err);
  }
  return true;
}

// Flushes a folder's entries, so a rename in it survives a power cut. Best effort: some file systems
// (the browser's among them) cannot flush a folder, and the rename has happened either way.
void sync_dir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int read_data_file(const std::string& path, size_t limit, std::string& bytes) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (S_ISDIR(st.st_mode)) {
    err = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    err = EINVAL;
  } else if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit) {
    err = EFBIG;
  } else {
    bytes.clear();
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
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
      if (bytes.size() > limit) {
        err = EFBIG;
        break;
      }
    }
  }
  ::close(fd);
  return err;
}

std::string temporary_path(const std::string& dir, const std::string& name) {
  const std::string first = dir + "/" + name + ".tmp";
  if (is_regular_or_missing(first)) return first;
  for (int n = 2; n <= 99; ++n) {
    const std::string other = first + "-" + std::to_string(n);
    if (is_regular_or_missing(other)) return other;
  }
  return first;  // the open fails and says why
}

void remove_leftover_temporaries(const std::string& dir, const std::string& name) {
  const std::string first = name + ".tmp";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* entry = ::readdir(d)) {
    const std::string n = entry->d_name;
    const bool ours = n == first || (n.size() > first.size() + 1 && n.compare(0, first.size() + 1, first + "-") == 0 &&
                                     n.find_first_not_of("0123456789", first.size() + 1) == std::string::npos);
    const std::string path = dir + "/" + n;
    struct stat st {};
    if (ours && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(d);
}

void write_durably(const DurableWrite& w) {
  const std::string path = w.dir + "/" + w.name;
  // The usual case costs no look around: the folder is there and nothing odd stands at name.tmp.
  std::string temp = path + ".tmp";
  int fd = -1;
  int err = write_new(temp, w.bytes, fd);
  if (err == ENOENT) {
    make_dirs(w.dir);
    err = write_new(temp, w.bytes, fd);
  }
  if (err == EISDIR || err == ELOOP || err == ENXIO) {
    temp = temporary_path(w.dir, w.name);
    err = write_new(temp, w.bytes, fd);
  }
  if (err != 0) fail("cannot write " + temp, err);
  const auto drop_temp = [&] {
    ::close(fd);
    ::unlink(temp.c_str());
  };
  if (!w.backup.empty()) {
    const std::string backup = w.dir + "/" + w.backup;
    try {
      if (!link_as_backup(path, backup) && ::rename(path.c_str(), backup.c_str()) != 0 && errno != ENOENT)
        fail("cannot keep " + path + " as " + backup, errno);
    } catch (...) {
      drop_temp();
      throw;
    }
  }
  try {
    if (w.before_rename) w.before_rename(temp);
  } catch (...) {
    ::close(fd);  // as a crash would leave it: the temporary file stays, the old save stands
    throw;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    drop_temp();
    fail("cannot rename " + temp + " to " + path, err);
  }
  // The new content is flushed after the rename, not before it: one journal commit then carries the
  // data, the backup's link and both renames, and the folder's flush below finds nothing left to do.
  // Until the flush ends, a power cut may leave the new file short or empty, never the backup: it is
  // the complete earlier save, and the reader falls back to it when the save cannot be read.
  err = ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) fail("cannot flush " + path, err);
  sync_dir(w.dir);
}

DataFileWriter::DataFileWriter(bool background) {
#if TAILRUN_WRITER_THREAD
  if (background) thread_ = std::thread([this] { run(); });
#else
  (void)background;
#endif
}

DataFileWriter::~DataFileWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void DataFileWriter::submit(DurableWrite w) {
  if (!thread_.joinable()) {
    write_one(w);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (DurableWrite& waiting : queue_) {
      if (waiting.dir == w.dir && waiting.name == w.name) {
        waiting = std::move(w);
        ++result_.finished;  // the older content is superseded, never written
        return;
      }
    }
    queue_.push_back(std::move(w));
    ++result_.pending;
  }
  wake_.notify_one();
}

void DataFileWriter::flush() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

DataFileWriter::Result DataFileWriter::result() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

void DataFileWriter::write_one(const DurableWrite& w) {
  std::string error;
  try {
    write_durably(w);
  } catch (const DataFileError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = w.dir + "/" + w.name + ": " + e.what();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ++result_.finished;
  if (thread_.joinable()) --result_.pending;
  result_.last_failed = !error.empty();
  if (!error.empty()) {
    ++result_.failed;
    result_.last_error = error;
  }
}

void DataFileWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, with nothing left to write
    DurableWrite w = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    write_one(w);
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

DataDirLock::DataDirLock(const std::string& dir) {
  fd_ = ::open((dir + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    // A folder the game cannot write to cannot be written over by another copy either; saving there
    // fails on its own and says so.
    held_ = true;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    held_ = true;
  } else if (errno == EWOULDBLOCK || errno == EAGAIN) {
    why_not_ = "another copy of the game is using " + dir;
    ::close(fd_);
    fd_ = -1;
  } else {
    held_ = true;  // a file system without locks: nothing to hold, nothing to fear from it
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
