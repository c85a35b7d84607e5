// The save on disk: atomic replacement, the backup of the last good file, damaged files set aside and
// never overwritten, and a crash just before the rename leaving the old file intact.
#include "game/core/save_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/data_file.h"
#include "game/core/save_format.h"

#include "../../support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = SaveFile::LoadResult::Outcome;

// GoogleTest builds a new fixture object for each test, so each one starts in its own scratch
// folder and no save, backup or damaged file carries over from another.
class SaveFileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without a usable
  // scratch folder.
  void SetUp() override { ASSERT_TRUE(scratch_.ok()); }

  std::string at(const std::string& name) const { return scratch_.at(name); }
  static void put(const std::string& path, const std::string& bytes) { ScratchDir::put(path, bytes); }
  static std::string get(const std::string& path) { return ScratchDir::get(path); }

  // Records made here differ in DiamondNum alone, so comparing with record(10) or record(20) tells
  // which write a file on disk came from.
  static SaveData record(int32_t diamonds) {
    SaveData d;
    d.DiamondNum = diamonds;
    d.AnimalsDic["1"] = true;
    return d;
  }

  ScratchDir scratch_;
};

// Stands for the game being killed after the new file is on disk but before it replaces the old one.
class CrashingSaveFile : public SaveFile {
 public:
  using SaveFile::SaveFile;

 protected:
  // Throwing unwinds out of write() at the moment the new bytes are complete under the temporary
  // name. The test process lives on and can look at what a killed game would leave.
  void before_rename(const std::string&) override { throw std::runtime_error("killed"); }
};

TEST_F(SaveFileTest, MissingSaveGivesAFreshRecordAndCreatesNothing) {
  SaveFile file(scratch_.path());
  EXPECT_EQ(file.path(), at("SaveData"));
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Missing);
  EXPECT_EQ(r.data, SaveData{});
  // A load that finds nothing must not write the fresh record out, nor leave a temporary file or
  // backup behind.
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

TEST_F(SaveFileTest, WritesTheRecordAndKeepsThePreviousOneAsBackup) {
  SaveFile file(scratch_.path());
  file.write(record(10));
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
  // The first write replaces nothing, so there is no earlier save to keep yet.
  EXPECT_FALSE(fs::exists(at("SaveData.bak")));
  file.write(record(20));
  file.write(record(30));
  EXPECT_EQ(get(at("SaveData")), encode_save(record(30)));
  // Only one generation is kept: after writing 10, 20 and 30 the save holds 30 and the backup 20,
  // while 10 is gone.
  EXPECT_EQ(get(at("SaveData.bak")), encode_save(record(20)));
  EXPECT_FALSE(fs::exists(at("SaveData.tmp")));
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Loaded);
  EXPECT_EQ(r.data, record(30));
  EXPECT_EQ(r.message, "");
}

TEST_F(SaveFileTest, CrashBeforeTheRenameLeavesTheOldSaveIntact) {
  SaveFile(scratch_.path()).write(record(10));
  CrashingSaveFile crashing(scratch_.path());
  EXPECT_THROW(crashing.write(record(99)), std::runtime_error);
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
  EXPECT_TRUE(fs::exists(at("SaveData.tmp")));  // what the killed write left

  SaveFile file(scratch_.path());
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Loaded);
  EXPECT_EQ(r.data, record(10));
  // The leftover temporary file is cleared by the time the next load is done. Its content,
  // record(99), is never taken for the save.
  EXPECT_FALSE(fs::exists(at("SaveData.tmp")));
}

TEST_F(SaveFileTest, DamagedSaveIsSetAsideAndTheBackupRestored) {
  SaveFile file(scratch_.path());
  file.write(record(10));
  file.write(record(20));
  // The first 50 bytes end inside the library name: the header takes 17 bytes, the library
  // record's type, id and length 6 more, and the name itself needs 70. The start of the file
  // therefore looks right, yet it cannot be decoded.
  const std::string garbage = encode_save(record(20)).substr(0, 50);
  put(at("SaveData"), garbage);

  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::LoadedBackup);
  EXPECT_EQ(r.data, record(10));
  EXPECT_EQ(r.set_aside_path, at("SaveData.damaged-1"));
  EXPECT_EQ(get(r.set_aside_path), garbage);
  EXPECT_NE(r.message.find("moved to " + r.set_aside_path), std::string::npos) << r.message;
  // Restoring also puts the backup's content back under the save's own name, which is why the
  // second load reports a plain Loaded and not LoadedBackup again.
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
  EXPECT_EQ(file.load().outcome, Outcome::Loaded);
}

TEST_F(SaveFileTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
  put(at("SaveData.damaged-1"), "first");
  put(at("SaveData"), "second");
  SaveFile file(scratch_.path());
  const auto r = file.load();
  // With no backup to fall back on, the outcome stays Damaged and the caller gets a default
  // record.
  EXPECT_EQ(r.outcome, Outcome::Damaged);
  EXPECT_EQ(r.data, SaveData{});
  // The number is the first free one: damaged-1 is taken by the earlier file, so this one becomes
  // damaged-2.
  EXPECT_EQ(r.set_aside_path, at("SaveData.damaged-2"));
  EXPECT_EQ(get(at("SaveData.damaged-1")), "first");
  EXPECT_EQ(get(at("SaveData.damaged-2")), "second");
  EXPECT_FALSE(fs::exists(at("SaveData")));
}

TEST_F(SaveFileTest, DamagedBackupIsSetAsideToo) {
  put(at("SaveData"), "not a save");
  put(at("SaveData.bak"), "nor this");
  SaveFile file(scratch_.path());
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Damaged);
  // The backup's name is extended in the same way as the save's, so the two kinds of damaged file
  // are numbered apart and cannot collide.
  EXPECT_EQ(r.backup_set_aside_path, at("SaveData.bak.damaged-1"));
  EXPECT_EQ(get(r.backup_set_aside_path), "nor this");
  EXPECT_NE(r.message.find("the backup is unusable too"), std::string::npos) << r.message;
}

TEST_F(SaveFileTest, EmptyOrMissingSaveFallsBackOnTheBackup) {
  SaveFile file(scratch_.path());
  put(at("SaveData"), "");
  // Without a backup a file of zero bytes is reported as Empty, apart from both Missing and
  // Damaged.
  EXPECT_EQ(file.load().outcome, Outcome::Empty);
  file.write(record(10));
  file.write(record(20));
  put(at("SaveData"), "");
  auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::LoadedBackup);
  EXPECT_EQ(r.data, record(10));
  EXPECT_EQ(r.set_aside_path, "");  // an empty file holds nothing to keep

  // This second fallback works only because the first one left SaveData.bak in place: restoring
  // must not use the backup up.
  fs::remove(at("SaveData"));
  r = file.load();
  EXPECT_EQ(r.outcome, Outcome::LoadedBackup);
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
}

TEST_F(SaveFileTest, WritingOverADamagedSaveSetsItAsideFirst) {
  put(at("SaveData"), "damaged after it was loaded");
  SaveFile file(scratch_.path());
  // write() has to examine the file it is about to replace. Were it linked to the backup name
  // unchecked, a damaged file would take the place of a good backup.
  file.write(record(5));
  EXPECT_EQ(file.last_set_aside_path(), at("SaveData.damaged-1"));
  EXPECT_EQ(get(at("SaveData.damaged-1")), "damaged after it was loaded");
  EXPECT_EQ(get(at("SaveData")), encode_save(record(5)));
  EXPECT_FALSE(fs::exists(at("SaveData.bak")));  // a damaged file is no backup
}

TEST_F(SaveFileTest, OversizedSaveIsDamagedAndNotRead) {
  // One byte over the limit is enough. The message is checked as well as the outcome, because a
  // file of zero bytes would be refused as damaged by the decoder too.
  put(at("SaveData"), std::string(kMaxSaveFileBytes + 1, '\0'));
  const auto r = SaveFile(scratch_.path()).load();
  EXPECT_EQ(r.outcome, Outcome::Damaged);
  EXPECT_NE(r.message.find("larger than any save"), std::string::npos) << r.message;
}

TEST_F(SaveFileTest, CreatesTheFolderAndReportsWhatItCannotWrite) {
  SaveFile nested(at("a/b"), "Other");
  nested.write(record(1));
  EXPECT_EQ(get(at("a/b/Other")), encode_save(record(1)));

  put(at("plain-file"), "x");
  // The parent of this folder is a regular file, so the folder cannot be created, and write() must
  // say so by throwing SaveFileError.
  SaveFile blocked(at("plain-file/inside"));
  EXPECT_THROW(blocked.write(record(1)), SaveFileError);
}

// What may stand where the game writes or reads: each must neither hang the start nor stop the saves.
TEST_F(SaveFileTest, OddThingsAtTheSavesPlaceNeitherHangNorStopTheSaves) {
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so a loader
  // that simply opened the path would hang here. A FIFO as the backup gives Missing, as the save
  // itself is absent.
  struct Case {
    const char* what;
    void (*make)(const ScratchDir&);
    Outcome outcome;  // what a load finds
  } cases[] = {
      {"a folder named like the temporary file",
       [](const ScratchDir& d) { fs::create_directory(d.at("SaveData.tmp")); }, Outcome::Missing},
      {"a FIFO in place of the save", [](const ScratchDir& d) { ::mkfifo(d.at("SaveData").c_str(), 0600); },
       Outcome::Damaged},
      {"a FIFO in place of the backup", [](const ScratchDir& d) { ::mkfifo(d.at("SaveData.bak").c_str(), 0600); },
       Outcome::Missing},
      {"a folder in place of the save", [](const ScratchDir& d) { fs::create_directory(d.at("SaveData")); },
       Outcome::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a folder of its own, so what one leaves behind cannot change the next.
    ScratchDir dir;
    c.make(dir);
    SaveFile file(dir.path());
    EXPECT_EQ(file.load().outcome, c.outcome);
    // Two writes are needed: the first must get past whatever stands at the save's or temporary
    // file's name, the second also has a good save to keep and so needs the backup's name.
    file.write(record(7));
    file.write(record(8));
    EXPECT_EQ(ScratchDir::get(dir.at("SaveData")), encode_save(record(8)));
    EXPECT_EQ(SaveFile(dir.path()).load().data, record(8));
  }
}

// The .NET reader stops at the end record; so does the game, and it leaves such a file as it is.
TEST_F(SaveFileTest, BytesAfterTheEndRecordAreAcceptedAndKept) {
  const std::string bytes = encode_save(record(42)) + "tail the reader never looks at";
  put(at("SaveData"), bytes);
  SaveFile file(scratch_.path());
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Loaded);
  EXPECT_EQ(r.data, record(42));
  // Loading must not rewrite the file in a tidier form; the tail is still there afterwards.
  EXPECT_EQ(get(at("SaveData")), bytes);
  file.write(record(43));
  EXPECT_EQ(get(at("SaveData.bak")), bytes) << "it is a good earlier save";
}

// The backup is the earlier save itself, kept by a link, not a second copy written out.
TEST_F(SaveFileTest, TheBackupIsTheEarlierFileNotACopy) {
  SaveFile file(scratch_.path());
  file.write(record(1));
  struct stat before {};
  ASSERT_EQ(::stat(at("SaveData").c_str(), &before), 0);
  file.write(record(2));
  struct stat backup {};
  ASSERT_EQ(::stat(at("SaveData.bak").c_str(), &backup), 0);
  // Equal inode numbers show that both names have stood for one and the same file, which comparing
  // contents alone could not tell from a copy.
  EXPECT_EQ(backup.st_ino, before.st_ino);
  EXPECT_EQ(get(at("SaveData.bak")), encode_save(record(1)));
  file.write(record(2));  // nothing changed: nothing written, the backup stays the earlier save
  EXPECT_EQ(get(at("SaveData.bak")), encode_save(record(1)));
}

// Writes on the writer's thread land in order, the newest content last; flush() is the point where a
// test (or a load) sees them on disk.
TEST_F(SaveFileTest, BackgroundWritesLandInOrderByTheFlush) {
  engine::DataFileWriter writer(true);
  SaveFile file(scratch_.path());
  for (int d = 1; d <= 20; ++d) file.submit(record(d), writer);
  writer.flush();
  const auto result = writer.result();
  // All 20 submissions are counted as finished, so none may be merged with a later one or dropped
  // unnoticed.
  EXPECT_EQ(result.finished, 20u);
  EXPECT_EQ(result.failed, 0u);
  EXPECT_EQ(result.pending, 0u);
  EXPECT_EQ(SaveFile(scratch_.path()).load().data, record(20));

  put(at("blocked"), "x");
  SaveFile blocked(at("blocked/inside"));
  blocked.submit(record(1), writer);
  writer.flush();
  // A failed background write reaches the caller through result(), since submit() has already
  // returned. The count was 0 before, so this one failure is the blocked folder's.
  EXPECT_EQ(writer.result().failed, 1u);
  EXPECT_NE(writer.result().last_error.find("blocked"), std::string::npos) << writer.result().last_error;
}

TEST_F(SaveFileTest, OneCopyOfTheGameHoldsTheFolder) {
  // Held through a pointer so that the lock can be released in the middle of the test, while the
  // refused second one still exists.
  auto first = std::make_unique<engine::DataDirLock>(scratch_.path());
  EXPECT_TRUE(first->held());
  engine::DataDirLock second(scratch_.path());
  // The second lock is refused even though both belong to the same process.
  EXPECT_FALSE(second.held());
  EXPECT_NE(second.why_not().find("another copy"), std::string::npos);
  first.reset();
  EXPECT_TRUE(engine::DataDirLock(scratch_.path()).held()) << "released with its holder";
}

}  // namespace
