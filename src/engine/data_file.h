// Files in the application's data folder: reading them without hanging on whatever stands at the
// path, replacing them whole and durably, a writer that does that off the frame's thread, and the
// lock that keeps two copies of the game from writing into one folder.
//
// A durable replacement writes a temporary file beside the target, flushes it to disk, keeps the
// file it replaces as the backup (a hard link, or a rename where the file system has no links, never a
// second copy of the bytes), renames the temporary file over the target and flushes the folder. A
// crash at any point leaves the target or, between the two renames of the fallback, the backup whole.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {

// A data file that cannot be written; the message names the file and the system's reason.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole regular file of at most `limit` bytes into `bytes`. Returns 0 or an errno value:
// ENOENT when nothing is there, EISDIR for a folder, EINVAL for anything else that is not a regular
// file (a FIFO, a socket, a device: opened without blocking and never read), EFBIG past `limit`.
int read_data_file(const std::string& path, size_t limit, std::string& bytes);

// What a durable replacement writes: `bytes` as dir/name, keeping the old dir/name as `backup` when
// `backup` is not empty (and the old file exists).
struct DurableWrite {
  std::string dir;
  std::string name;
  std::string backup;
  std::string bytes;
  // Called with the temporary file's path once it is complete (written, not yet flushed) and the
  // backup is kept, just before the rename; tests make it throw to stand for a crash at the most
  // delicate moment.
  std::function<void(const std::string& temp_path)> before_rename;
};

// Does the replacement described above; throws DataFileError when it cannot. The old file stays in
// place unless only the last flush failed: then the new file stands, perhaps not on disk yet, and the
// backup holds the old one. Creates `dir` when it is missing.
void write_durably(const DurableWrite& w);

// The temporary file a write of dir/name uses: name + ".tmp", or, when something that is not a
// regular file stands there (a folder), the first of name + ".tmp-2" ... that is free or a file.
std::string temporary_path(const std::string& dir, const std::string& name);
// Removes the temporary files a write that stopped half-way left beside dir/name (files only).
void remove_leftover_temporaries(const std::string& dir, const std::string& name);

// Runs durable writes in order: on a thread of its own where the platform has threads and the writer
// was made `background`, else at once inside submit(). A write submitted while an earlier one of the
// same file still waits replaces it (only the newest content matters). The outcome of each write is
// kept for the main thread to collect; no callback runs on the writer's thread.
class DataFileWriter {
 public:
  explicit DataFileWriter(bool background);
  ~DataFileWriter();  // finishes every submitted write first
  DataFileWriter(const DataFileWriter&) = delete;
  DataFileWriter& operator=(const DataFileWriter&) = delete;

  bool background() const { return thread_.joinable(); }
  // Queues `w` (or writes it now, without a thread). Never throws for a failed write: see result().
  void submit(DurableWrite w);
  // Waits until every submitted write has finished.
  void flush();

  struct Result {
    uint64_t finished = 0;  // writes finished so far (one replaced while waiting counts as finished)
    uint64_t failed = 0;    // of which failed
    size_t pending = 0;     // writes submitted and not finished yet
    bool last_failed = false;
    std::string last_error;  // the message of the newest failure ("" when none)
  };
  // What the finished writes came to, without waiting.
  Result result() const;

 private:
  void run();
  void write_one(const DurableWrite& w);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<DurableWrite> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  Result result_;
  std::thread thread_;
};

// An advisory lock on a data folder, held while the object lives: the first copy of the game gets it,
// a second one started on the same folder does not (and plays without saving). Released by the system
// when the process ends, however it ends.
class DataDirLock {
 public:
  // Tries to take the lock on `dir` (through the file dir + "/.lock"); see held().
  explicit DataDirLock(const std::string& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // True when this process holds the folder.
  bool held() const { return held_; }
  // Why the lock is not held, in a few words ("another copy of the game uses it", ...).
  const std::string& why_not() const { return why_not_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string why_not_;
};

}  // namespace engine
