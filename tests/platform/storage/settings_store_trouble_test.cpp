/*
 * Puts the data folder of the settings store into trouble, such as missing rights, a lock held
 * elsewhere or a full disk, and checks the values shown, the log line and the file afterwards.
 * Each Trouble starts on a folder with saved progress. One parameterised test opens the store,
 * calls DuringPlay, writes, calls Ease, closes the store, calls Pass and then reads the file
 * itself. A second test fills a small disk in a forked child, frees it and kills the child, to pin
 * down when held writes reach the file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log_capture.h"
#include "platform/storage/forked_child.h"
#include "platform/storage/permissions_apply.h"
#include "platform/storage/private_mount.h"
#include "platform/storage/raw_settings_file.h"
#include "platform/storage/settings_folder.h"
#include "platform/storage/settings_store.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

// A string and not a view, because the path of the log is built by appending "-wal" to it.
const std::string kFile(SettingsStore::kFileName);
// Room for the settings file, its log and a little more, so that filling it is quick.
constexpr std::size_t kSmallDiskBytes = 256 * 1024;

// What the game shows of the progress: the star balance and the best score.
struct Progress {
  int stars;
  int best;
  bool operator==(const Progress&) const = default;
};

void PrintTo(const Progress& progress, std::ostream* out) {
  *out << progress.stars << " stars, best " << progress.best;
}

// The starting point of each trouble, and what a file set aside must still hold.
constexpr Progress kSaved{40, 900};

// The store closes on return, so both values are in the file and its lock is free before any
// trouble begins.
void SaveProgress(const std::filesystem::path& folder) {
  SettingsStore store(folder);
  store.SetInt("Stars", kSaved.stars);
  store.SetInt("Highscore", kSaved.best);
}

// Absent keys read as 0, so an empty store shows {0, 0}, which is what the unreadable case expects
// at the start.
Progress Shown(const SettingsStore& store) {
  return {store.GetInt("Stars"), store.GetInt("Highscore")};
}

// Opens and closes the file itself, so it is called after the store under test has closed and the
// trouble has passed. An empty result becomes 0 through atoi.
Progress OnDisk(const std::filesystem::path& file) {
  RawSettingsFile raw(file);
  const auto value = [&raw](const std::string& key) {
    return std::atoi(raw.Query("SELECT value FROM settings WHERE key = '" + key + "'").c_str());
  };
  return {value("Stars"), value("Highscore")};
}

// Name, kind, size and change time of each entry, looked at without opening any: closing a
// descriptor of the settings file would drop the lock a store of this process holds on it.
std::set<std::string> Fingerprint(const std::filesystem::path& folder) {
  // A set makes the comparison independent of the order in which the directory lists its entries.
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    entries.insert(entry.path().filename().string() + " " + std::to_string(info.st_mode) + " " +
                   std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                   std::to_string(info.st_mtim.tv_nsec));
  }
  return entries;
}

// Takes every free byte of the file system of `file` until released.
class DiskFiller {
 public:
  explicit DiskFiller(std::filesystem::path file) : file_(std::move(file)) {
    const int descriptor = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::array<char, 4096> block{};
    // Ends when write returns 0 or fails, so a full disk stops it, as does a failed open. It is
    // meant for the small disk: 256 KiB take at most 64 of these blocks.
    while (write(descriptor, block.data(), block.size()) > 0) {
    }
    // Closed right away, because an open descriptor would keep the blocks occupied after the file
    // is removed.
    close(descriptor);
  }
  ~DiskFiller() { Release(); }
  DiskFiller(const DiskFiller&) = delete;
  DiskFiller& operator=(const DiskFiller&) = delete;

  void Release() {
    // The error code keeps remove from throwing, which matters in the destructor, and lets a
    // second release pass when the file is already gone.
    std::error_code error;
    std::filesystem::remove(file_, error);
  }

 private:
  std::filesystem::path file_;
};

// Something wrong with the data folder, from the moment it is made to its end.
class Trouble {
 public:
  // The test holds each trouble through a pointer to this base. Where a subclass has its
  // destructor call Pass, Pass runs a second time after the test's own call, so it must bear being
  // repeated.
  virtual ~Trouble() = default;
  // While the game plays, the store open.
  virtual void DuringPlay() {}
  // Before the game closes.
  virtual void Ease() {}
  // Ends it, the files left where they are.
  virtual void Pass() {}
};

class ReadOnlyFolder : public Trouble {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    // With 0555 the entries can be listed and read but none created or renamed, so the store can
    // neither make its log nor set the file aside.
    chmod(folder_.c_str(), 0555);
    permissions_.emplace();
  }
  ~ReadOnlyFolder() override { Pass(); }
  void Pass() override {
    // The rights are undone in the reverse order of the constructor: first the restriction ends,
    // then the folder becomes writable.
    permissions_.reset();
    chmod(folder_.c_str(), 0755);
  }

 private:
  std::filesystem::path folder_;
  std::optional<PermissionsApply> permissions_;
};

class ReadOnlyFileSystem : public Trouble {
 public:
  explicit ReadOnlyFileSystem(std::unique_ptr<PrivateMount> view) : view_(std::move(view)) {}
  void Pass() override { view_.reset(); }

 private:
  std::unique_ptr<PrivateMount> view_;
};

class LogPathTakenByAFolder : public Trouble {
 public:
  explicit LogPathTakenByAFolder(const std::filesystem::path& folder)
      : log_(folder / (kFile + "-wal")) {
    // SQLite needs a plain file at this path for its log, and a folder there cannot be opened as
    // one.
    std::filesystem::create_directory(log_);
  }
  ~LogPathTakenByAFolder() override { Pass(); }
  void Pass() override {
    std::error_code error;
    std::filesystem::remove(log_, error);
  }

 private:
  std::filesystem::path log_;
};

// The progress as a first copy of the game holds it: one star more than the file itself, only
// in its log so far.
constexpr Progress kHeld{kSaved.stars + 1, kSaved.best};

class AnotherStoreOfThisProgram : public Trouble {
 public:
  explicit AnotherStoreOfThisProgram(const std::filesystem::path& folder) : first_(folder) {
    // Not flushed, so the 41 is in the log alone. A store that looked at the main file without the
    // log would show 40.
    first_->SetInt("Stars", kHeld.stars);
  }
  // Closing the first store copies its log into the file, which is why the file is expected to
  // hold 41 afterwards.
  void Pass() override { first_.reset(); }

 private:
  std::optional<SettingsStore> first_;
};

// Another process plays with the store open until this ends.
class RunningCopy : public Trouble {
 public:
  explicit RunningCopy(const std::filesystem::path& folder) {
    // One pipe carries the child's word that its store is open; the other carries no data, and
    // closing its write end tells the child to stop.
    int ready[2];
    int quit[2];
    if (pipe(ready) != 0 || pipe(quit) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      // The child must drop its own copy of the write end. Otherwise its read below would never
      // see the end of the pipe, and it would wait forever.
      close(quit[1]);
      char byte = 0;
      {
        SettingsStore store(folder);
        store.SetInt("Stars", kHeld.stars);
        // The byte is 1 only if the store really has the file; with a store living in memory there
        // would be no lock to test against.
        byte = store.IsPersistent() ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(4);
        // Until the test closes its end.
        while (read(quit[0], &byte, 1) > 0) {
        }
      }
      // _exit runs no destructors, so the block above closes the store first and brings its log
      // into the file.
      _exit(0);
    }
    // With the write end closed here too, a child that died, or a fork that failed, makes the read
    // return without a byte instead of blocking, and started_ stays false.
    close(ready[1]);
    close(quit[0]);
    char byte = 0;
    started_ = read(ready[0], &byte, 1) == 1 && byte == 1;
    close(ready[0]);
    quit_ = quit[1];
  }
  ~RunningCopy() override { Pass(); }
  void Pass() override {
    // The pipe is closed before the wait, or both processes would wait for each other. The
    // exchanges leave -1 behind, so a second call does nothing. After waitpid the child's store is
    // closed and its values are in the file.
    if (quit_ >= 0) close(std::exchange(quit_, -1));
    int status = 0;
    if (child_ > 0) waitpid(std::exchange(child_, -1), &status, 0);
  }
  bool Started() const { return started_; }

 private:
  pid_t child_ = -1;
  int quit_ = -1;
  bool started_ = false;
};

class FillingDisk : public Trouble {
 public:
  FillingDisk(std::unique_ptr<PrivateMount> disk, std::filesystem::path folder)
      : disk_(std::move(disk)), folder_(std::move(folder)) {}
  void DuringPlay() override { filler_.emplace(folder_ / "filler"); }
  void Ease() override { filler_.reset(); }

 private:
  // Declared before the filler and so destroyed after it, which leaves the disk mounted while the
  // filler file is removed. Pass is not overridden, because the test still has to read the
  // settings file on this disk.
  std::unique_ptr<PrivateMount> disk_;
  std::filesystem::path folder_;
  std::optional<DiskFiller> filler_;
};

class UnreadableFile : public Trouble {
 public:
  explicit UnreadableFile(std::filesystem::path folder) : folder_(std::move(folder)) {
    chmod((folder_ / kFile).c_str(), 0);
    permissions_.emplace();
  }
  ~UnreadableFile() override { Pass(); }
  // The kept file is readable again too, so that it can be looked into.
  void Pass() override {
    permissions_.reset();
    // The store may have renamed the file and made a new one, so every entry gets its rights back,
    // whatever its name.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      chmod(entry.path().c_str(), 0600);
    }
  }

 private:
  std::filesystem::path folder_;
  std::optional<PermissionsApply> permissions_;
};

using MakeTrouble = std::function<std::unique_ptr<Trouble>(const std::filesystem::path& folder,
                                                           std::string& whyNot)>;

struct TroubleCase {
  std::string name;
  // Makes the trouble in an empty data folder and saves the progress (kSaved) in it; nullptr
  // with `whyNot` set when this machine cannot.
  MakeTrouble make;
  // What the store must show before the first write of the run, including values that another copy
  // has in its log.
  Progress shownAtStart;
  // Whether the run's values reach the file.
  bool saved;
  // Words of the one log line.
  std::string told;
  // What the file holds once the game closed and the trouble passed.
  Progress onDisk;
  bool keptAside = false;
};

void PrintTo(const TroubleCase& trouble, std::ostream* out) { *out << trouble.name; }

// For troubles that need nothing but the folder. They cannot be refused by the machine, so the
// reason is left unset.
template <typename Kind>
MakeTrouble AfterSaving() {
  return [](const std::filesystem::path& folder, std::string&) -> std::unique_ptr<Trouble> {
    SaveProgress(folder);
    return std::make_unique<Kind>(folder);
  };
}

class SettingsStoreTroubleTest : public ::testing::TestWithParam<TroubleCase> {};

// The game reads the progress at start, then a star and a new best are written and read back,
// as a level does.
TEST_P(SettingsStoreTroubleTest, ShowsWhatTheFileHoldsAndTellsItOnce) {
  const TroubleCase& trouble = GetParam();
  TempDir scratch;
  const std::filesystem::path folder = scratch.Path() / "meteors";
  std::filesystem::create_directory(folder);
  std::string whyNot;
  // Made before the log capture starts, so anything logged while saving or by a first copy is not
  // counted.
  std::unique_ptr<Trouble> condition = trouble.make(folder, whyNot);
  if (!condition) GTEST_SKIP() << whyNot;
  // Taken with the trouble already in place, so the later comparison shows what the store under
  // test changed and nothing else.
  const std::set<std::string> before = Fingerprint(folder);

  LogCapture log;
  {
    SettingsStore store(folder);
    EXPECT_EQ(Shown(store), trouble.shownAtStart);
    EXPECT_EQ(store.IsPersistent(), trouble.saved);
    condition->DuringPlay();
    // Builds on the value shown, as a game would: 40 becomes 45, the held 41 becomes 46 and an
    // unreadable file's 0 becomes 5.
    const Progress played{trouble.shownAtStart.stars + 5, 950};
    store.SetInt("Stars", played.stars);
    store.SetInt("Highscore", played.best);
    EXPECT_EQ(Shown(store), played);
    // Comes before the store closes, so on a disk with space again the held values still have a
    // chance to be written.
    condition->Ease();
  }

  const std::vector<std::string> errors = log.Errors();
  // One line for the whole run, closing included, so a trouble that lasts is not repeated at each
  // write.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(trouble.told), std::string::npos) << errors[0];
  if (!trouble.saved) {
    // A store that plays in memory must leave the folder as it found it: no new entry, no changed
    // size or time.
    EXPECT_EQ(Fingerprint(folder), before);
  }
  // The file may be locked or unreadable until now, so this has to precede the first look into it.
  condition->Pass();
  EXPECT_EQ(OnDisk(folder / kFile), trouble.onDisk);
  const std::optional<std::filesystem::path> kept = KeptFile(folder);
  ASSERT_EQ(kept.has_value(), trouble.keptAside);
  if (kept) {
    EXPECT_EQ(OnDisk(*kept), kSaved);
  }
}

constexpr char kPlaysWithItsValues[] = "playing with its values in memory";

// The fields go in order: name, maker, progress at start, whether the run is saved, words of the
// log line, progress in the file at the end. Where another copy holds the file both are 41 stars:
// that copy's value arrives and the run's 46 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsStoreTroubleTest,
    ::testing::Values(TroubleCase{"ReadOnlyFolder", AfterSaving<ReadOnlyFolder>(), kSaved, false,
                                  kPlaysWithItsValues, kSaved},
                      TroubleCase{"ReadOnlyFileSystem",
                                  [](const std::filesystem::path& folder,
                                     std::string& whyNot) -> std::unique_ptr<Trouble> {
                                    // Saved first, because nothing can be written once the view is
                                    // read-only.
                                    SaveProgress(folder);
                                    std::unique_ptr<PrivateMount> view =
                                        PrivateMount::ReadOnlyView(folder, whyNot);
                                    if (!view) return nullptr;
                                    return std::make_unique<ReadOnlyFileSystem>(std::move(view));
                                  },
                                  kSaved, false, kPlaysWithItsValues, kSaved},
                      TroubleCase{"LogPathTakenByAFolder", AfterSaving<LogPathTakenByAFolder>(),
                                  kSaved, false, kPlaysWithItsValues, kSaved},
                      TroubleCase{"HeldByAnotherStoreOfThisProgram",
                                  AfterSaving<AnotherStoreOfThisProgram>(), kHeld, false,
                                  kPlaysWithItsValues, kHeld},
                      TroubleCase{"HeldByARunningCopyOfTheGame",
                                  [](const std::filesystem::path& folder,
                                     std::string& whyNot) -> std::unique_ptr<Trouble> {
                                    SaveProgress(folder);
                                    auto copy = std::make_unique<RunningCopy>(folder);
                                    // A copy that did not start is destroyed on the way out, which
                                    // also collects its process, and the test is skipped with the
                                    // reason.
                                    if (copy->Started()) return copy;
                                    whyNot = "the first copy could not open the store";
                                    return nullptr;
                                  },
                                  kHeld, false, kPlaysWithItsValues, kHeld},
                      TroubleCase{"DiskFillsDuringPlayThenSpaceReturns",
                                  [](const std::filesystem::path& folder,
                                     std::string& whyNot) -> std::unique_ptr<Trouble> {
                                    std::unique_ptr<PrivateMount> disk =
                                        PrivateMount::SmallDisk(folder, kSmallDiskBytes, whyNot);
                                    if (!disk) return nullptr;
                                    // The order is the opposite of the read-only view: the disk is
                                    // mounted over the folder, so progress saved earlier would be
                                    // hidden beneath it.
                                    SaveProgress(folder);
                                    return std::make_unique<FillingDisk>(std::move(disk), folder);
                                  },
                                  kSaved,
                                  true,
                                  "kept in memory",
                                  {kSaved.stars + 5, 950}},
                      TroubleCase{"UnreadableFile",
                                  AfterSaving<UnreadableFile>(),
                                  {0, 0},
                                  true,
                                  "kept it as",
                                  {5, 950},
                                  true}),
    CaseName());

struct MomentCase {
  std::string name;
  // The step that must bring the held values to the file, run once the disk has space again.
  std::function<void(SettingsStore& store)> moment;
};

void PrintTo(const MomentCase& moment, std::ostream* out) { *out << moment.name; }

class HeldWritesTest : public ::testing::TestWithParam<MomentCase> {};

// The disk fills during play, takes writes again, and the game is killed right after the
// moment: the file holds what that moment wrote.
TEST_P(HeldWritesTest, ReachTheFileAtTheFirstMomentTheDiskTakesThem) {
  TempDir scratch;
  const std::filesystem::path folder = scratch.Path() / "meteors";
  std::filesystem::create_directory(folder);
  std::string whyNot;
  const std::unique_ptr<PrivateMount> disk =
      PrivateMount::SmallDisk(folder, kSmallDiskBytes, whyNot);
  if (!disk) GTEST_SKIP() << whyNot;
  SaveProgress(folder);

  const auto [reports, status] = RunChild(
      [&](int pipe) {
        SettingsStore store(folder);
        // Created after the store is open, so it is the writes that meet the full disk and not the
        // opening.
        DiskFiller filler(folder / "filler");
        store.SetInt("Stars", 45);
        store.SetInt("Highscore", 950);
        // The space returns before the moment, and nothing else touches the store in between, so
        // the values can only arrive through that step.
        filler.Release();
        GetParam().moment(store);
        const int done = 1;
        if (write(pipe, &done, sizeof done) != sizeof done) _exit(4);
        // The kill keeps the store's destructor from running, which could otherwise write the
        // values and hide a moment that did not.
        kill(getpid(), SIGKILL);
      },
      0);

  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  // The single report proves that the moment returned before the kill.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(RawSettingsFile(folder / kFile).Query("PRAGMA integrity_check"), "ok");
  // A store that had merely kept the values in memory would leave the saved 40 and 900 here.
  EXPECT_EQ(OnDisk(folder / kFile), (Progress{45, 950}));
}

INSTANTIATE_TEST_SUITE_P(Moments, HeldWritesTest,
                         ::testing::Values(MomentCase{"TheNextWrite",
                                                      [](SettingsStore& store) {
                                                        // The write goes to a different key, so the two held
                                                        // values have to be carried along with it.
                                                        store.SetString("Current Theme",
                                                                        "Snow Theme");
                                                      }},
                                           MomentCase{"APause",
                                                      [](SettingsStore& store) { store.Flush(); }}),
                         CaseName());

}  // namespace
}  // namespace meteors::testing
