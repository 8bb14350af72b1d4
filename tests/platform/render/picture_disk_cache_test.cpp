/*
 * Checks a folder of rasterized SVG pictures that is kept between runs, one file for each SVG text
 * and asked size. Save or SaveLater writes an entry and Load gives it back, or null when the file
 * is absent, damaged or belongs to another picture. KeepStartList records which entries a start
 * used, and Preload in the next run reads those ahead in the background, so a run calls Preload
 * first and KeepStartList once its start is over. Several tests open a second cache on the same
 * folder to play the next run, and let the first go out of scope so that its pending writes are
 * finished.
 */
#include "platform/render/picture_disk_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "support/case_name.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

constexpr std::string_view kSvg = R"(<svg viewBox="0 0 4 2"><rect width="4" height="2"/></svg>)";

// A 4x2 picture whose every byte differs from the next.
PictureDiskCache::SurfacePointer Pixels(int width = 4, int height = 2) {
  PictureDiskCache::SurfacePointer surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  auto* bytes = static_cast<unsigned char*>(surface->pixels);
  // 7 shares no factor with 256, so the values repeat only after 256 bytes and a shifted or
  // swapped byte shows up. The loop runs over the whole pitch, so any row padding is set too and
  // can be compared.
  for (int i = 0; i < surface->pitch * height; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  return surface;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  // Size and format are compared first, so memcmp runs only on surfaces of the same layout.
  return a.w == b.w && a.h == b.h && a.format->format == b.format->format &&
         std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h) == 0;
}

// A file that is missing or cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed by the end of this statement and the
  // bytes can be read back at once.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct SavedSize {
  const char* name;
  int pixelWidth;  // what the rasterizer gave for the 4x2 asked for
  int pixelHeight;
};

class PictureDiskCacheSavedTest : public ::testing::TestWithParam<SavedSize> {};

TEST_P(PictureDiskCacheSavedTest, GivesBackWhatWasSavedForTheSameContentAndAskedSize) {
  TempDir folder;
  // The test does not make the "pictures" folder itself: the first Load has to miss without it,
  // and Save has to create it.
  const PictureDiskCache cache(folder / "pictures");
  EXPECT_EQ(cache.Load(kSvg, 4, 2), nullptr);

  const auto saved = Pixels(GetParam().pixelWidth, GetParam().pixelHeight);
  cache.Save(kSvg, 4, 2, *saved);

  // The entry is found by the size asked for, 4x2, even where the saved surface is 3x2, and the
  // surface comes back in its real size.
  const auto loaded = cache.Load(kSvg, 4, 2);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(SamePixels(*loaded, *saved));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureDiskCacheSavedTest,
                         ::testing::Values(SavedSize{"AsAsked", 4, 2},
                                           SavedSize{"APixelNarrower", 3, 2}),
                         CaseName());

TEST(PictureDiskCacheTest, OtherContentOrAnotherSizeMisses) {
  TempDir folder;
  const PictureDiskCache cache(folder.Path());
  cache.Save(kSvg, 4, 2, *Pixels());
  std::string edited(kSvg);
  // One trailing space draws the same picture, but the key is the text itself, so it counts as
  // other content.
  edited.push_back(' ');

  EXPECT_EQ(cache.Load(edited, 4, 2), nullptr);
  EXPECT_EQ(cache.Load(kSvg, 8, 4), nullptr);
  // 2x4 has as many pixels as 4x2, so a key built from the area or the byte count alone would
  // wrongly hit.
  EXPECT_EQ(cache.Load(kSvg, 2, 4), nullptr);
  // Separate file names let the entries live side by side instead of overwriting each other.
  EXPECT_NE(cache.EntryFile(edited, 4, 2), cache.EntryFile(kSvg, 4, 2));
  EXPECT_NE(cache.EntryFile(kSvg, 8, 4), cache.EntryFile(kSvg, 4, 2));
}

struct BadFile {
  const char* name;
  // Turns the bytes of a good entry into a bad one.
  std::string (*spoil)(std::string bytes);
};

class PictureDiskCacheBadFileTest : public ::testing::TestWithParam<BadFile> {};

// Saves a good entry, spoils its bytes on disk, and expects a miss followed by a full recovery: a
// bad file must not block the next Save of the same picture.
TEST_P(PictureDiskCacheBadFileTest, IsIgnoredAndRewrittenByTheNextSave) {
  TempDir folder;
  const PictureDiskCache cache(folder.Path());
  const auto saved = Pixels();
  cache.Save(kSvg, 4, 2, *saved);
  const std::filesystem::path entry = cache.EntryFile(kSvg, 4, 2);
  WriteBytes(entry, GetParam().spoil(ReadBytes(entry)));

  EXPECT_EQ(cache.Load(kSvg, 4, 2), nullptr);

  cache.Save(kSvg, 4, 2, *saved);
  const auto loaded = cache.Load(kSvg, 4, 2);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(SamePixels(*loaded, *saved));
}

std::string Flip(std::string bytes, std::size_t fromEnd) {
  // Counts back from the last byte, 0 being the last itself. fromEnd must be less than the size,
  // or the unsigned index wraps round.
  bytes[bytes.size() - 1 - fromEnd] ^= 0x10;
  return bytes;
}

// The 4x2 picture takes 4 * 2 * 4 = 32 bytes at the end of the entry. Flip with 3 therefore hits
// the last pixel, and with 32 it hits the byte just before the first one, in the header.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, PictureDiskCacheBadFileTest,
    ::testing::Values(
        BadFile{"Empty", [](std::string) { return std::string(); }},
        BadFile{"NotACacheFile", [](std::string) { return std::string(200, 'x'); }},
        BadFile{"TruncatedPixels", [](std::string b) { return b.substr(0, b.size() - 5); }},
        BadFile{"TruncatedHeader", [](std::string b) { return b.substr(0, 12); }},
        BadFile{"OneByteTooMany", [](std::string b) { return b + '\0'; }},
        BadFile{"AFlippedPixelBit", [](std::string b) { return Flip(std::move(b), 3); }},
        BadFile{"AFlippedHeaderBit", [](std::string b) { return Flip(std::move(b), 32); }},
        BadFile{"AnotherPicturesEntry",
                [](std::string) {
                  // This entry is whole and has the right size, but was made from another SVG.
                  // Only a check of the content it belongs to can reject it, since the file name
                  // is the expected one.
                  TempDir other;
                  const PictureDiskCache cache(other.Path());
                  cache.Save("<svg/>", 4, 2, *Pixels());
                  return ReadBytes(cache.EntryFile("<svg/>", 4, 2));
                }}),
    CaseName());

TEST(PictureDiskCacheTest, AFolderThatCannotBeMadeLeavesEveryCallAMiss) {
  TempDir folder;
  WriteBytes(folder / "taken", "a plain file where the folder would be");
  // A folder cannot be made below a plain file, so Save has nowhere to write. It must give up
  // quietly and leave that file as it was.
  const PictureDiskCache cache(folder / "taken" / "pictures");

  cache.Save(kSvg, 4, 2, *Pixels());

  EXPECT_EQ(cache.Load(kSvg, 4, 2), nullptr);
  EXPECT_EQ(ReadBytes(folder / "taken"), "a plain file where the folder would be");
}

TEST(PictureDiskCacheTest, SavingLeavesOnlyTheEntryInTheFolder) {
  TempDir folder;
  const PictureDiskCache cache(folder.Path());
  cache.Save(kSvg, 4, 2, *Pixels());
  // Saving the same picture twice must replace the one file, and no temporary file may stay beside
  // it.
  cache.Save(kSvg, 4, 2, *Pixels());

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    files.push_back(entry.path());
  }
  EXPECT_EQ(files, std::vector{cache.EntryFile(kSvg, 4, 2)});
}

TEST(PictureDiskCacheTest, TheUserFolderFollowsXdgCacheHomeElseTheHomeFolder) {
  struct Case {
    const char* cacheHome;
    std::filesystem::path expected;
  };
  // The XDG rules tell programs to ignore a cache home that is empty or not absolute, so those two
  // cases fall back to HOME just like an unset one.
  const std::vector<Case> cases = {
      {"/cache/home", "/cache/home/meteors/pictures"},
      {nullptr, "/home/player/.cache/meteors/pictures"},
      {"", "/home/player/.cache/meteors/pictures"},
      {"relative/cache", "/home/player/.cache/meteors/pictures"},
  };
  ScopedEnvironment home("HOME", "/home/player");
  for (const Case& entry : cases) {
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", entry.cacheHome);
    EXPECT_EQ(PictureDiskCache::UserFolder(), entry.expected)
        << (entry.cacheHome ? entry.cacheHome : "(unset)");
  }
}

constexpr std::string_view kOtherSvg =
    R"(<svg viewBox="0 0 8 4"><circle r="2" cx="4" cy="2"/></svg>)";

// What stands in a cache file's place instead of a file: each is a miss that neither
// throws nor waits, and the next save puts a file there.
struct NotAFile {
  const char* name;
  void (*make)(const std::filesystem::path& place);
};

// The device and the FIFO are here for the waiting: /dev/zero has no end to read up to, and
// opening a FIFO for reading normally blocks until someone opens it for writing. Load has to find
// out what kind of file it has before it reads.
const NotAFile kNotAFile[] = {
    {"AFolder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    {"AFolderWithFiles",
     [](const std::filesystem::path& p) {
       // A folder with something in it can be neither removed by a plain remove nor replaced by
       // renaming a file onto it, so Save has to clear the whole tree.
       std::filesystem::create_directories(p / "inner");
       WriteBytes(p / "inner" / "x", "x");
     }},
    {"ALinkToAnEndlessDevice",
     [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"AFifo", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
};

class PictureDiskCacheNotAFileTest : public ::testing::TestWithParam<NotAFile> {};

TEST_P(PictureDiskCacheNotAFileTest, AnEntryThatIsNoFileIsAMissAndTheNextSaveReplacesIt) {
  TempDir folder;
  const PictureDiskCache cache(folder.Path());
  GetParam().make(cache.EntryFile(kSvg, 4, 2));

  EXPECT_EQ(cache.Load(kSvg, 4, 2), nullptr);

  const auto saved = Pixels();
  cache.Save(kSvg, 4, 2, *saved);
  const auto loaded = cache.Load(kSvg, 4, 2);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(SamePixels(*loaded, *saved));
}

TEST_P(PictureDiskCacheNotAFileTest, AStartListThatIsNoFileListsNothing) {
  TempDir folder;
  const auto saved = Pixels();
  // This cache never calls KeepStartList, so the name "start-list" is still free for the next line
  // to use.
  PictureDiskCache(folder.Path()).Save(kSvg, 4, 2, *saved);
  GetParam().make(folder / "start-list");

  PictureDiskCache nextRun(folder.Path());
  // The list is useless here, so nothing is read ahead, but the entry itself is good and Load must
  // still find it.
  nextRun.Preload();
  const auto loaded = nextRun.Load(kSvg, 4, 2);
  ASSERT_NE(loaded, nullptr) << "read from its own file";
  EXPECT_TRUE(SamePixels(*loaded, *saved));
}

INSTANTIATE_TEST_SUITE_P(Places, PictureDiskCacheNotAFileTest, ::testing::ValuesIn(kNotAFile),
                         CaseName());

// A run whose first frame saved kSvg at 4x2 and kOtherSvg at 8x4, listed for the next start.
void KeepTwoForTheNextStart(const std::filesystem::path& folder, const SDL_Surface& pixels,
                            const SDL_Surface& otherPixels) {
  const PictureDiskCache lastRun(folder);
  lastRun.Save(kSvg, 4, 2, pixels);
  lastRun.Save(kOtherSvg, 8, 4, otherPixels);
  // The list now names both entries, kSvg's first. The cache ends with this function, and by then
  // its writes are done.
  lastRun.KeepStartList();
}

TEST(PictureDiskCacheTest, TheEntriesTheLastStartUsedAreReadAheadAndStillChecked) {
  TempDir folder;
  const auto pixels = Pixels();
  const auto otherPixels = Pixels(8, 4);
  KeepTwoForTheNextStart(folder.Path(), *pixels, *otherPixels);
  // This cache saves an entry but never calls KeepStartList, so kSvg at 8x4 is in the folder
  // without being on the list.
  const PictureDiskCache unlisting(folder.Path());
  unlisting.Save(kSvg, 8, 4, *otherPixels);
  // Names that are no entry of the folder are passed over; an entry damaged before the
  // next start reads it ahead is still a miss.
  WriteBytes(folder / "start-list",
             "../outside.pixels\n/etc/hostname\n" + ReadBytes(folder / "start-list"));
  std::string damaged = ReadBytes(unlisting.EntryFile(kSvg, 4, 2));
  // Flips one bit of the last byte, which leaves the length right and only the content wrong.
  damaged.back() ^= 1;
  WriteBytes(unlisting.EntryFile(kSvg, 4, 2), damaged);

  PictureDiskCache nextRun(folder.Path());
  EXPECT_TRUE(nextRun.Preload());
  EXPECT_EQ(nextRun.Load(kSvg, 4, 2), nullptr) << "waits for the reading ahead";
  // With both files gone, a Load can succeed only from what was read ahead. That tells the listed
  // picture from the unlisted one, which would otherwise be read from its file as usual.
  std::filesystem::remove(nextRun.EntryFile(kOtherSvg, 8, 4));
  std::filesystem::remove(nextRun.EntryFile(kSvg, 8, 4));

  const auto readAhead = nextRun.Load(kOtherSvg, 8, 4);
  ASSERT_NE(readAhead, nullptr) << "read before its file went";
  EXPECT_TRUE(SamePixels(*readAhead, *otherPixels));
  EXPECT_EQ(nextRun.Load(kSvg, 8, 4), nullptr) << "not listed, so not read ahead";
}

// The inode number tells a replaced file from an untouched one even when the bytes are the same,
// which comparing the content could not. It is 0 if the file cannot be examined.
ino_t FileNumber(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(PictureDiskCacheTest, AStartThatUsesWhatTheLastUsedLeavesItsListUnwritten) {
  TempDir folder;
  KeepTwoForTheNextStart(folder.Path(), *Pixels(), *Pixels(8, 4));
  const std::string list = ReadBytes(folder / "start-list");
  const ino_t file = FileNumber(folder / "start-list");
  {
    // The block ends this cache before the list is checked, so a write it had started would be
    // visible by then.
    PictureDiskCache sameStart(folder.Path());
    ASSERT_TRUE(sameStart.Preload());
    ASSERT_NE(sameStart.Load(kSvg, 4, 2), nullptr);
    ASSERT_NE(sameStart.Load(kOtherSvg, 8, 4), nullptr);
    sameStart.KeepStartList();
  }
  EXPECT_EQ(FileNumber(folder / "start-list"), file) << "not replaced";
  EXPECT_EQ(ReadBytes(folder / "start-list"), list);

  PictureDiskCache otherStart(folder.Path());
  ASSERT_TRUE(otherStart.Preload());
  // Only one of the two listed entries is used this time, so the list is rewritten and drops the
  // other.
  ASSERT_NE(otherStart.Load(kOtherSvg, 8, 4), nullptr);
  otherStart.KeepStartList();
  // This cache is still alive, so the write of the list has to be waited for before the file is
  // read.
  otherStart.WaitForWrites();
  EXPECT_EQ(ReadBytes(folder / "start-list"),
            otherStart.EntryFile(kOtherSvg, 8, 4).filename().string() + "\n");
}

// Puts a valid entry for something else under the file name of kSvg at 4x2. The start list still
// names that file, so it is read ahead, and Load has to compare text and size with what was asked
// instead of relying on the name.
TEST(PictureDiskCacheTest, AnEntryReadAheadMustStillBeThePictureAskedFor) {
  struct Case {
    const char* name;
    std::string_view svg;  // whose entry takes the place of kSvg's at 4x2
    int width;
    int height;
  };
  const Case cases[] = {
      {"AnotherPictureAtTheSameSize", kOtherSvg, 4, 2},
      {"TheSamePictureAtAnotherSize", kSvg, 8, 4},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    TempDir folder;
    KeepTwoForTheNextStart(folder.Path(), *Pixels(), *Pixels(8, 4));
    const PictureDiskCache unlisting(folder.Path());
    unlisting.Save(entry.svg, entry.width, entry.height, *Pixels(entry.width, entry.height));
    std::filesystem::rename(unlisting.EntryFile(entry.svg, entry.width, entry.height),
                            unlisting.EntryFile(kSvg, 4, 2));

    PictureDiskCache nextRun(folder.Path());
    nextRun.Preload();
    EXPECT_EQ(nextRun.Load(kSvg, 4, 2), nullptr);
    // One wrong entry does not spoil the others on the list.
    EXPECT_NE(nextRun.Load(kOtherSvg, 8, 4), nullptr);
  }
}

TEST(PictureDiskCacheTest, TheStartListNamesWhatWasLoadedOrSavedBeforeItWasKept) {
  TempDir folder;
  const PictureDiskCache cache(folder.Path());
  cache.Save(kSvg, 4, 2, *Pixels());
  {
    const PictureDiskCache secondRun(folder.Path());
    ASSERT_NE(secondRun.Load(kSvg, 4, 2), nullptr);
    // A miss alone does not put a picture on the list. kOtherSvg gets there through the Save that
    // follows.
    EXPECT_EQ(secondRun.Load(kOtherSvg, 8, 4), nullptr);
    secondRun.Save(kOtherSvg, 8, 4, *Pixels(8, 4));
    secondRun.KeepStartList();
    // The first KeepStartList settles the list. A picture saved after it belongs to the running
    // game and not to its start, and the second call must not add it.
    secondRun.Save(kSvg, 2, 1, *Pixels(2, 1));
    secondRun.KeepStartList();
  }
  EXPECT_EQ(ReadBytes(folder / "start-list"),
            cache.EntryFile(kSvg, 4, 2).filename().string() + "\n" +
                cache.EntryFile(kOtherSvg, 8, 4).filename().string() + "\n");
}

TEST(PictureDiskCacheTest, AnEntrySavedLaterIsFoundListedAndWholeByTheCachesEnd) {
  TempDir folder;
  auto pixels = Pixels(64, 32);
  PictureDiskCache cache(folder.Path());
  EXPECT_FALSE(cache.Preload()) << "a first start has no list to read";
  {
    const PictureDiskCache later(folder.Path());
    later.SaveLater(kSvg, 64, 32, *pixels);
    // The pixels were copied: the caller may change or free its own at once.
    pixels.reset();
    // Called while the picture may still be on its way to the disk: it is listed from the moment
    // SaveLater was called.
    later.KeepStartList();
    const auto found = later.Load(kSvg, 64, 32);
    ASSERT_NE(found, nullptr) << "Load waits for the write";
    EXPECT_TRUE(SamePixels(*found, *Pixels(64, 32)));
    // Comes after KeepStartList, so it is not listed. The block ends right behind it, so the file
    // is complete only if the cache's destructor waits for the write.
    later.SaveLater(kOtherSvg, 8, 4, *Pixels(8, 4));
  }
  EXPECT_EQ(ReadBytes(folder / "start-list"),
            cache.EntryFile(kSvg, 64, 32).filename().string() + "\n");
  const auto written = cache.Load(kOtherSvg, 8, 4);
  ASSERT_NE(written, nullptr) << "the cache's end waits for its writes";
  EXPECT_TRUE(SamePixels(*written, *Pixels(8, 4)));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++files;
  }
  EXPECT_EQ(files, 3u) << "two entries and the list, no temporary file left";
}

TEST(PictureDiskCacheTest, ManyThreadsLoadWhileTheStartIsStillReadingAhead) {
  TempDir folder;
  const auto pixels = Pixels();
  const auto otherPixels = Pixels(8, 4);
  KeepTwoForTheNextStart(folder.Path(), *pixels, *otherPixels);
  PictureDiskCache cache(folder.Path());
  cache.Preload();
  // A vector of char, because each thread writes its own element without a lock. vector<bool>
  // packs its elements into shared bytes, and those writes would race.
  std::vector<char> same(16, false);
  {
    // The jthreads join when this block ends, so every result is in place before the loop below
    // reads it.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < same.size(); ++i) {
      // The index is captured by value, since the loop changes it while the threads run. Even
      // threads ask for one listed picture and odd ones for the other.
      threads.emplace_back([&, i] {
        const bool even = i % 2 == 0;
        const auto loaded = even ? cache.Load(kSvg, 4, 2) : cache.Load(kOtherSvg, 8, 4);
        same[i] = loaded && SamePixels(*loaded, even ? *pixels : *otherPixels);
        // One thread settles the start list while the others are still loading, so that the two
        // are also tried against each other.
        if (i == 0) cache.KeepStartList();
      });
    }
  }
  for (std::size_t i = 0; i < same.size(); ++i) EXPECT_TRUE(same[i]) << "thread " << i;
}

}  // namespace
}  // namespace meteors
