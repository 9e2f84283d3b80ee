// Text files with CR LF lines and the whole-file operations.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace rf::platform {
namespace {

using rf::testing::FailureOf;
using rf::testing::ReadBytes;
using rf::testing::TempDir;
using rf::testing::WriteBytes;
using Lines = std::vector<std::string>;

// Runs the platform layer's file operations on real files, mostly in a fresh TempDir, and checks
// the bytes and the names left on disk. Files are set up and inspected with the test helpers and
// std::filesystem, so an operation is mostly not judged by its own counterpart. Where a call must
// fail, FailureOf hands back the Failure, whose kind, name and reason are then compared. The path
// tests add a second rule: the platform functions get CP437 paths, the helpers UTF-8 ones, and
// both must meet at the same file. The current directory belongs to the whole process, so a test
// that changes it goes back before it ends.
TEST(ReadLines, LinesEndAtCrLfLoneCrOrBareLf) {
  // An empty file has no lines, while a file of just CR LF has one empty line. In a\r\r\nb the
  // first CR ends a on its own and the CR LF after it ends an empty line, which gives three lines.
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // a last line without an end counts
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"x y \t\r\n", {"x y \t"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "T.TXT", c.bytes);
    EXPECT_EQ(ReadLines(dir / "T.TXT"), c.lines);
  }
}

TEST(WriteLines, WritesCrLfAndReplacesTheWholeFile) {
  TempDir dir;
  // Longer than the new content, so writing over it without cutting the file would leave a visible
  // tail.
  WriteBytes(dir / "musikart.dat", "alter Inhalt, viel l\xE4nger als der neue\r\n");
  WriteLines(dir / "musikart.dat", {"Jazz", "", "Pop"});
  EXPECT_EQ(ReadBytes(dir / "musikart.dat"), "Jazz\r\n\r\nPop\r\n");
  // The target must be the only name left, so no temporary stays beside it.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"musikart.dat"});
  // No lines give a file of length 0, not a single line end; ReadLines reads that back as no
  // lines.
  WriteLines(dir / "musikart.dat", {});
  EXPECT_EQ(ReadBytes(dir / "musikart.dat"), "");
}

TEST(AppendLines, CreatesTheFileAndAppends) {
  TempDir dir;
  AppendLines(dir / "L.TXT", {"eins"});
  // The last line of the first call already got its CR LF, so zwei starts on a line of its own.
  AppendLines(dir / "L.TXT", {"zwei", "drei"});
  EXPECT_EQ(ReadBytes(dir / "L.TXT"), "eins\r\nzwei\r\ndrei\r\n");
}

TEST(TouchFile, CreatesAnEmptyFileAndKeepsAnExistingOne) {
  TempDir dir;
  TouchFile(dir / "LISTE.GRP");
  // Checks existence too: FileLength gives nullopt for a missing file, which does not equal 0.
  EXPECT_EQ(FileLength(dir / "LISTE.GRP"), 0u);
  WriteBytes(dir / "SUCH.ERG", "Inhalt");
  TouchFile(dir / "SUCH.ERG");
  EXPECT_EQ(ReadBytes(dir / "SUCH.ERG"), "Inhalt");
}

TEST(FileLength, IsEmptyForAMissingFile) {
  TempDir dir;
  WriteBytes(dir / "A.DB", std::string(17, 'x'));
  EXPECT_EQ(FileLength(dir / "A.DB"), 17u);
  EXPECT_EQ(FileLength(dir / "FEHLT.DB"), std::nullopt);
  EXPECT_TRUE(FileExists(dir / "A.DB"));
  EXPECT_FALSE(FileExists(dir / "FEHLT.DB"));
}

TEST(RemoveFile, RemovesAndDoesNotFailForAMissingFile) {
  TempDir dir;
  WriteBytes(dir / "DATEI.BAK", "x");
  RemoveFile(dir / "DATEI.BAK");
  EXPECT_FALSE(FileExists(dir / "DATEI.BAK"));
  // The file is gone already; removing it again must be a quiet no-op, so callers need not check
  // first.
  EXPECT_NO_THROW(RemoveFile(dir / "DATEI.BAK"));
}

TEST(RemoveFile, DirectoryIsAFailure) {
  TempDir dir;
  std::filesystem::create_directory(dir / "SUB");
  const Failure failure = FailureOf([&] { RemoveFile(dir / "SUB"); });
  EXPECT_EQ(failure.kind(), FailureKind::kFile);
  EXPECT_EQ(failure.name(), dir / "SUB");
  EXPECT_EQ(failure.reason(), "Ist ein Verzeichnis");
}

TEST(ReplaceFile, MovesTheNewFileOverTheOld) {
  TempDir dir;
  WriteBytes(dir / "PROBE.TMP", "neu");
  WriteBytes(dir / "KATALOG.DB", "alt und lang");
  ReplaceFile(dir / "PROBE.TMP", dir / "KATALOG.DB");
  EXPECT_EQ(ReadBytes(dir / "KATALOG.DB"), "neu");
  // The source name is gone, which tells a move from a copy.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"KATALOG.DB"});
}

TEST(ReplaceFile, MissingSourceLeavesTheTargetAlone) {
  TempDir dir;
  WriteBytes(dir / "KATALOG.DB", "alt");
  const Failure failure = FailureOf([&] { ReplaceFile(dir / "PROBE.TMP", dir / "KATALOG.DB"); });
  // The failure names the missing source, not the target, and the target keeps its bytes.
  EXPECT_EQ(failure.name(), dir / "PROBE.TMP");
  EXPECT_EQ(failure.reason(), "Datei nicht gefunden");
  EXPECT_EQ(ReadBytes(dir / "KATALOG.DB"), "alt");
}

TEST(CopyFile, CopiesEveryByteAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string bytes;
  // Every byte value once, including NUL, CR and LF, so any text conversion or stop at a zero byte
  // would show.
  for (int b = 0; b < 256; ++b)
    bytes += static_cast<char>(b);
  WriteBytes(dir / "A.DB", bytes);
  WriteBytes(dir / "DATEI.BAK", "alt");
  CopyFile(dir / "A.DB", dir / "DATEI.BAK");
  EXPECT_EQ(ReadBytes(dir / "DATEI.BAK"), bytes);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"A.DB", "DATEI.BAK"}));
}

TEST(WriteFileAtomically, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempDir dir;
  std::filesystem::create_directory(dir / "ZIEL");
  WriteBytes(dir / "ZIEL/X", "inhalt");
  // Renaming a file over a non-empty directory fails after the temporary was written.
  EXPECT_THROW(WriteFileAtomically(dir / "ZIEL", "neu"), Failure);
  // A temporary would lie beside ZIEL, in this directory, and so appear in the listing.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"ZIEL"});
  EXPECT_EQ(ReadBytes(dir / "ZIEL/X"), "inhalt");
}

TEST(CreateTemporaryFile, GivesADistinctEmptyFileBesideTheName) {
  TempDir dir;
  const std::string a = CreateTemporaryFile(dir / "RFWIN5.DB");
  const std::string b = CreateTemporaryFile(dir / "RFWIN5.DB");
  // The first file still exists when the second is made, so the second call has to pick another
  // name.
  EXPECT_NE(a, b);
  EXPECT_EQ(DirectoryOf(a), dir.path());
  // rfind with position 0 looks only at the start, so this asks whether the name begins with the
  // target's name and a dot.
  EXPECT_EQ(NameOf(a).rfind("RFWIN5.DB.", 0), 0u);
  EXPECT_EQ(FileLength(a), 0u);
}

TEST(PendingFile, PutInPlaceReplacesTheTargetAndAnAbandonedOneLeavesNothing) {
  TempDir dir;
  WriteBytes(dir / "KATALOG.DB", "alt");
  {
    // Goes out of scope without PutInPlace, so its destructor has to remove the half-written file
    // and leave the target alone.
    PendingFile abandoned(dir / "KATALOG.DB");
    WriteBytes(abandoned.path(), "halb");
  }
  EXPECT_EQ(dir.Names(), std::set<std::string>{"KATALOG.DB"});
  {
    PendingFile pending(dir / "KATALOG.DB");
    WriteBytes(pending.path(), "neu");
    // Until PutInPlace is called, a reader of the target still sees the old content whole.
    EXPECT_EQ(ReadBytes(dir / "KATALOG.DB"), "alt");
    pending.PutInPlace();
  }
  EXPECT_EQ(ReadBytes(dir / "KATALOG.DB"), "neu");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"KATALOG.DB"});
}

// A killed run's temporary goes once the file it stood in for is whole again; files of the
// person's that merely look alike stay, and so does everything of another file.
TEST(PendingFile, PutInPlaceRemovesTheTemporariesThatKilledRunsLeft) {
  TempDir dir;
  WriteBytes(dir / "KOPIE.DB", "alt");
  // What counts as a leftover: the target's full name, then .~ and exactly six letters or digits.
  const std::vector<std::string> left = {"KOPIE.DB.~a1B2c3", "KOPIE.DB.~zzzzzz"};
  // Near misses that must survive: seven or five characters after the tilde, a hyphen among the
  // six, no dot before the tilde, another file's name in front. KOPIE.DB.~dir123 fits the pattern
  // exactly but is a directory, and only files may go. KOPIE.DB is the target itself.
  const std::set<std::string> kept = {"KOPIE.DB",          "KOPIE.DB.alt",     "KOPIE.DB.~1234567",
                                      "KOPIE.DB.~12345",   "KOPIE.DB.~ab-def", "KOPIE.DB.X~abcdef",
                                      "ANDERE.DB.~abcdef", "KOPIE.DB.~dir123"};
  for (const std::string& name : left)
    WriteBytes(dir / name, "halb");
  for (const std::string& name : kept) {
    if (name == "KOPIE.DB.~dir123")
      std::filesystem::create_directory(dir / name);
    else if (name != "KOPIE.DB")
      WriteBytes(dir / name, "eigen");
  }

  CopyFile(dir / "KOPIE.DB", dir / "KOPIE.DB");  // replaced through a PendingFile

  EXPECT_EQ(dir.Names(), kept);
  EXPECT_EQ(ReadBytes(dir / "KOPIE.DB.alt"), "eigen");
}

TEST(CurrentDirectory, FollowsChangeDirectory) {
  TempDir dir;
  // Kept so that the test can go back; later tests in this process would otherwise start in the
  // temporary directory.
  const std::string before = CurrentDirectory();
  ChangeDirectory(dir.path());
  // Both sides are resolved because the temporary path may lead through a symbolic link, which the
  // reported directory need not repeat.
  EXPECT_EQ(std::filesystem::canonical(CurrentDirectory()), std::filesystem::canonical(dir.path()));
  ChangeDirectory(before);
  EXPECT_EQ(CurrentDirectory(), before);
  EXPECT_THROW(ChangeDirectory(dir / "FEHLT"), Failure);
}

// The program holds "Bücher/Größe.TXT" in CP437; the file system knows it by its UTF-8 name.
struct UmlautPaths {
  // Must stay the first member: members are initialised in the order of declaration, and the paths
  // below are built from it.
  TempDir dir;
  std::string cp437 = dir.path() + "/" + "Bücher/Größe.TXT"_cp;
  std::string utf8 = dir / "Bücher/Größe.TXT";
  // A second file, for the operations that take a source. Its name has an umlaut too, so both
  // arguments have to be converted.
  std::string source_cp437 = dir.path() + "/" + "Bücher/Quelle-Übel.TXT"_cp;
  std::string source_utf8 = dir / "Bücher/Quelle-Übel.TXT";
  // Makes only the directory. Whether the file exists beforehand is up to each test.
  UmlautPaths() { std::filesystem::create_directory(dir / "Bücher"); }
  // Gives the names as the disk holds them, so a file created under unconverted CP437 bytes would
  // turn up as a wrong name.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Bücher"))
      names.insert(entry.path().filename().string());
    return names;
  }
};

TEST(Paths, EveryOperationFindsTheFileOfACp437PathByItsUtf8Name) {
  const std::set<std::string> just_the_file = {"Größe.TXT"};
  const std::set<std::string> file_and_source = {"Größe.TXT", "Quelle-Übel.TXT"};
  const std::set<std::string> nothing;
  // Each row sets the file up by its UTF-8 path, runs one operation on the CP437 path and inspects
  // the result by the UTF-8 path again. An operation that passed its path on unconverted would
  // miss the file. For before and after, no value means no file, while an empty string means an
  // empty file.
  const struct {
    const char* what;
    std::optional<std::string> before;  // the file's bytes before, or no file
    std::function<std::string(const UmlautPaths&)> run;
    std::string result;
    std::optional<std::string> after;  // the file's bytes afterwards, or no file
    std::set<std::string> names;       // what the directory holds afterwards
  } cases[] = {
      {"ReadFile", "inhalt", [](const UmlautPaths& p) { return ReadFile(p.cp437); }, "inhalt",
       "inhalt", just_the_file},
      {"ReadLines", "eins\r\nzwei",
       [](const UmlautPaths& p) {
         const Lines lines = ReadLines(p.cp437);
         // The size is tested before indexing; a wrong count gives an empty text, which cannot
         // equal the expected one.
         return lines.size() == 2 ? lines[0] + "|" + lines[1] : "";
       },
       "eins|zwei", "eins\r\nzwei", just_the_file},
      {"WriteLines", "alt",
       [](const UmlautPaths& p) {
         WriteLines(p.cp437, {"neu"});
         return "";
       },
       "", "neu\r\n", just_the_file},
      {"AppendLines", "a\r\n",
       [](const UmlautPaths& p) {
         AppendLines(p.cp437, {"b"});
         return "";
       },
       "", "a\r\nb\r\n", just_the_file},
      {"WriteFileAtomically", std::nullopt,
       [](const UmlautPaths& p) {
         WriteFileAtomically(p.cp437, "bytes");
         return "";
       },
       "", "bytes", just_the_file},
      {"TouchFile", std::nullopt,
       [](const UmlautPaths& p) {
         TouchFile(p.cp437);
         return "";
       },
       "", "", just_the_file},
      {"FileExists", "x", [](const UmlautPaths& p) { return FileExists(p.cp437) ? "ja" : "nein"; },
       "ja", "x", just_the_file},
      {"FileLength", "12345",
       [](const UmlautPaths& p) { return std::to_string(FileLength(p.cp437).value_or(0)); }, "5",
       "12345", just_the_file},
      {"RemoveFile", "x",
       [](const UmlautPaths& p) {
         RemoveFile(p.cp437);
         return "";
       },
       "", std::nullopt, nothing},
      {"ReplaceFile", "alt",
       [](const UmlautPaths& p) {
         // The source is written here and not by the loop, since only two rows need it.
         WriteBytes(p.source_utf8, "neu");
         ReplaceFile(p.source_cp437, p.cp437);
         return "";
       },
       "", "neu", just_the_file},
      {"CopyFile", std::nullopt,
       [](const UmlautPaths& p) {
         WriteBytes(p.source_utf8, "kopie");
         CopyFile(p.source_cp437, p.cp437);
         // Returns the source's bytes to show that copying left it as it was.
         return ReadBytes(p.source_utf8);
       },
       "kopie", "kopie", file_and_source},
      {"ListDirectory", "x",
       [](const UmlautPaths& p) {
         const std::vector<DirectoryEntry> entries = ListDirectory(DirectoryOf(p.cp437));
         // Requires exactly one entry, marked reachable, and then its name in CP437 rather than in
         // the UTF-8 form on disk.
         return entries.size() == 1 && entries[0].reachable ? entries[0].name : "?";
       },
       "Größe.TXT"_cp, "x", just_the_file},
      {"IsRegularFile", "x",
       [](const UmlautPaths& p) {
         return std::string(IsRegularFile(p.cp437) ? "Datei" : "") +
                (IsDirectory(DirectoryOf(p.cp437)) ? " im Verzeichnis" : "");
       },
       "Datei im Verzeichnis", "x", just_the_file},
      // The name comes back in CP437, and the file is on disk by the UTF-8 name.
      {"CreateTemporaryFile", std::nullopt,
       [](const UmlautPaths& p) {
         const std::string name = CreateTemporaryFile(p.cp437);
         if (name.rfind(p.cp437 + ".", 0) != 0)
           return "other name: " + name;
         // The suffix is cut by the length of the CP437 path, not the UTF-8 one: ü, ö and ß take
         // one byte each there and two in UTF-8, so the two lengths differ by three.
         const std::string on_disk = p.utf8 + name.substr(p.cp437.size());
         if (!std::filesystem::exists(on_disk))
           return "not on disk: " + on_disk;
         // Removed here so that the directory is empty again, as the row expects.
         std::filesystem::remove(on_disk);
         // An explicit std::string, because all returns of a lambda without a stated type must
         // have the same type.
         return std::string("beside");
       },
       "beside", std::nullopt, nothing},
  };
  for (const auto& c : cases) {
    // A new directory for each row, so no row sees files of the one before.
    const UmlautPaths paths;
    if (c.before)
      WriteBytes(paths.utf8, *c.before);
    EXPECT_EQ(c.run(paths), c.result) << c.what;
    EXPECT_EQ(std::filesystem::exists(paths.utf8), c.after.has_value()) << c.what;
    // Also guards the dereference: without an expected content there is no file to read.
    if (c.after) {
      EXPECT_EQ(ReadBytes(paths.utf8), *c.after) << c.what;
    }
    EXPECT_EQ(paths.Names(), c.names) << c.what;
  }
}

TEST(Paths, AFailureNamesTheFileByItsCp437Path) {
  const UmlautPaths paths;
  const Failure failure = FailureOf([&] { ReadFile(paths.cp437); });
  // The name must be the path as the caller passed it, not the UTF-8 form used to reach the disk.
  EXPECT_EQ(failure.name(), paths.cp437);
  EXPECT_EQ(failure.reason(), "Datei nicht gefunden");
}

TEST(CurrentDirectory, IsTheCp437PathOfTheDirectoryEntered) {
  const struct {
    const char* directory;               // its UTF-8 name on disk
    std::optional<std::string> entered;  // the CP437 path the program enters; none when CP437
                                         // cannot name it, so the test enters it itself
    std::string current;                 // what CurrentDirectory gives then
  } cases[] = {
      {"Jürgen", "Jürgen"_cp, "Jürgen"_cp},
      {"Straße/Köln", "Straße/Köln"_cp, "Straße/Köln"_cp},
      // CP437 has no euro sign: such a name comes back with "?" in its place.
      {"Preis-€", std::nullopt, "Preis-?"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The plural form, because Straße/Köln is two levels deep.
    std::filesystem::create_directories(dir / c.directory);
    // Resolved first, so a symbolic link in the temporary path cannot make the comparison fail,
    // then converted, since CurrentDirectory answers in CP437.
    const std::string base = Utf8ToCp437(std::filesystem::canonical(dir.path()).string());
    const std::string before = CurrentDirectory();
    if (c.entered)
      ChangeDirectory(base + "/" + *c.entered);
    else
      std::filesystem::current_path(dir / c.directory);
    const std::string current = CurrentDirectory();
    // Goes back before the comparison and before dir is destroyed at the end of the round, so the
    // process does not stay in a temporary directory.
    ChangeDirectory(before);
    // The euro sign is three bytes in UTF-8 but comes back as a single question mark.
    EXPECT_EQ(current, base + "/" + c.current) << c.directory;
  }
}

TEST(Paths, DirectoryAndNameParts) {
  // A file directly under the root keeps "/" as its directory, which sets it apart from a bare
  // name, whose directory is empty. A trailing slash means an empty name.
  const struct {
    const char* path;
    const char* directory;
    const char* name;
  } cases[] = {
      {"KATALOG.DB", "", "KATALOG.DB"},
      {"/home/u/KATALOG.DB", "/home/u", "KATALOG.DB"},
      {"/KATALOG.DB", "/", "KATALOG.DB"},
      {"daten/", "daten", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
    EXPECT_EQ(NameOf(c.path), c.name) << c.path;
  }
  // An empty directory adds no slash; otherwise a relative name would turn into one under the
  // root.
  EXPECT_EQ(JoinPath("", "A.DB"), "A.DB");
  EXPECT_EQ(JoinPath("/home/u", "A.DB"), "/home/u/A.DB");
  EXPECT_EQ(JoinPath("/home/u/", "A.DB"), "/home/u/A.DB");
  EXPECT_EQ(JoinPath("/", "A.DB"), "/A.DB");
}

TEST(Paths, LexicallyNormalFoldsDotsAndSlashesByTheTextAlone) {
  // In /a/./b/../c/ the single dot goes, b and the two dots after it cancel, and the last slash is
  // dropped. Two dots at the root vanish, but in a relative path with nothing left to cancel they
  // stay: a/../../b gives ../b. A relative path that cancels out entirely becomes a single dot,
  // while an empty one stays empty. Names such as .b and ..c are ordinary.
  const struct {
    const char* path;
    const char* normal;
  } cases[] = {
      {"", ""},
      {"/", "/"},
      {"//", "/"},
      {"/a/./b/../c/", "/a/c"},
      {"/a//b", "/a/b"},
      {"/..", "/"},
      {"/a/../..", "/"},
      {"a/..", "."},
      {".", "."},
      {"../a", "../a"},
      {"a/../../b", "../b"},
      {"../../a/..", "../.."},
      {"/home/u/bin/../share/rillenfix", "/home/u/share/rillenfix"},
      {"a/.b/..c", "a/.b/..c"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LexicallyNormal(c.path), c.normal) << c.path;
  EXPECT_TRUE(IsAbsolute("/a"));
  EXPECT_FALSE(IsAbsolute("a/b"));
  EXPECT_FALSE(IsAbsolute(""));
}

TEST(ListDirectory, GivesEveryEntryButDotsWithItsKindLinksFollowed) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "x");
  WriteBytes(dir / ".versteckt", "");
  std::filesystem::create_directory(dir / "Unter");
  std::filesystem::create_symlink(dir / "A.DB", dir / "zur-datei");
  std::filesystem::create_symlink(dir / "Unter", dir / "zum-verzeichnis");
  // The target is never created, so this link leads nowhere.
  std::filesystem::create_symlink(dir / "fehlt", dir / "ins-leere");
  // CP437 has no euro sign: the name cannot be reached by what the program holds.
  WriteBytes(dir / "Preis-€", "");
  // A map, so the order in which the directory yields its entries does not matter.
  std::map<std::string, std::string> listed;
  for (const DirectoryEntry& e : ListDirectory(dir.path())) {
    // Packs the flags into a short text: d for a directory, f for a regular file, ? for a name
    // that cannot be reached. The dangling link is still listed but gets no letter, and Preis-?
    // gets f?, so its kind is known although its CP437 name does not lead back to it.
    listed[e.name] =
        std::string(e.directory ? "d" : "") + (e.regular ? "f" : "") + (e.reachable ? "" : "?");
  }
  EXPECT_EQ(listed, (std::map<std::string, std::string>{{"A.DB", "f"},
                                                        {".versteckt", "f"},
                                                        {"Unter", "d"},
                                                        {"zur-datei", "f"},
                                                        {"zum-verzeichnis", "d"},
                                                        {"ins-leere", ""},
                                                        {"Preis-?", "f?"}}));
  // An empty directory is an empty list, not a failure.
  EXPECT_TRUE(ListDirectory(dir / "Unter").empty());
}

TEST(ListDirectory, AMissingOrPlainFileIsAFailureNamingIt) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "x");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir / "fehlt", "Datei nicht gefunden"},
      {dir / "A.DB", "Pfad enthält eine Datei statt eines Verzeichnisses"},
  };
  for (const auto& c : cases) {
    const Failure failure = FailureOf([&] { ListDirectory(c.path); });
    EXPECT_EQ(failure.kind(), FailureKind::kFile);
    EXPECT_EQ(failure.name(), c.path);
    // The second reason contains an umlaut, so the expected text is converted to the CP437 that
    // Failure carries; the plain ASCII one passes through unchanged.
    EXPECT_EQ(failure.reason(), Utf8ToCp437(c.reason));
    // Where ListDirectory throws, the question whether it is a directory is simply answered with
    // no.
    EXPECT_FALSE(IsDirectory(c.path)) << c.path;
  }
  EXPECT_FALSE(IsRegularFile(dir / "fehlt"));
  EXPECT_FALSE(IsRegularFile(dir.path()));
}

TEST(ProgramPath, IsTheRunningTestProgram) {
  const std::string program = ProgramPath();
  EXPECT_TRUE(IsAbsolute(program));
  // The name of the executable these tests are linked into; renaming that target means changing it
  // here.
  EXPECT_EQ(NameOf(program), "platform_test");
  EXPECT_TRUE(IsRegularFile(program));
}

}  // namespace
}  // namespace rf::platform
