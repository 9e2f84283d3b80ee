// Text files with CR LF lines and the whole-file operations.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform_temp_dir.h"

namespace rf::platform {
namespace {

using rf::testing::ReadBytes;
using rf::testing::TempDir;
using rf::testing::WriteBytes;
using Lines = std::vector<std::string>;

TEST(ReadLines, LinesEndAtCrLfLoneCrOrBareLf) {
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
  WriteBytes(dir / "musikart.dat", "alter Inhalt, viel l\xE4nger als der neue\r\n");
  WriteLines(dir / "musikart.dat", {"Jazz", "", "Pop"});
  EXPECT_EQ(ReadBytes(dir / "musikart.dat"), "Jazz\r\n\r\nPop\r\n");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"musikart.dat"});
  WriteLines(dir / "musikart.dat", {});
  EXPECT_EQ(ReadBytes(dir / "musikart.dat"), "");
}

TEST(AppendLines, CreatesTheFileAndAppends) {
  TempDir dir;
  AppendLines(dir / "L.TXT", {"eins"});
  AppendLines(dir / "L.TXT", {"zwei", "drei"});
  EXPECT_EQ(ReadBytes(dir / "L.TXT"), "eins\r\nzwei\r\ndrei\r\n");
}

TEST(TouchFile, CreatesAnEmptyFileAndKeepsAnExistingOne) {
  TempDir dir;
  TouchFile(dir / "LISTE.GRP");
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
  EXPECT_NO_THROW(RemoveFile(dir / "DATEI.BAK"));
}

TEST(RemoveFile, DirectoryIsAFailure) {
  TempDir dir;
  std::filesystem::create_directory(dir / "SUB");
  try {
    RemoveFile(dir / "SUB");
    FAIL() << "no Failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kFile);
    EXPECT_EQ(failure.name(), dir / "SUB");
    EXPECT_EQ(failure.reason(), "Ist ein Verzeichnis");
  }
}

TEST(ReplaceFile, MovesTheNewFileOverTheOld) {
  TempDir dir;
  WriteBytes(dir / "PROBE.TMP", "neu");
  WriteBytes(dir / "KATALOG.DB", "alt und lang");
  ReplaceFile(dir / "PROBE.TMP", dir / "KATALOG.DB");
  EXPECT_EQ(ReadBytes(dir / "KATALOG.DB"), "neu");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"KATALOG.DB"});
}

TEST(ReplaceFile, MissingSourceLeavesTheTargetAlone) {
  TempDir dir;
  WriteBytes(dir / "KATALOG.DB", "alt");
  try {
    ReplaceFile(dir / "PROBE.TMP", dir / "KATALOG.DB");
    FAIL() << "no Failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.name(), dir / "PROBE.TMP");
    EXPECT_EQ(failure.reason(), "Datei nicht gefunden");
  }
  EXPECT_EQ(ReadBytes(dir / "KATALOG.DB"), "alt");
}

TEST(CopyFile, CopiesEveryByteAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string bytes;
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
  EXPECT_EQ(dir.Names(), std::set<std::string>{"ZIEL"});
  EXPECT_EQ(ReadBytes(dir / "ZIEL/X"), "inhalt");
}

TEST(CreateTemporaryFile, GivesADistinctEmptyFileBesideTheName) {
  TempDir dir;
  const std::string a = CreateTemporaryFile(dir / "RFWIN5.DB");
  const std::string b = CreateTemporaryFile(dir / "RFWIN5.DB");
  EXPECT_NE(a, b);
  EXPECT_EQ(DirectoryOf(a), dir.path());
  EXPECT_EQ(NameOf(a).rfind("RFWIN5.DB.", 0), 0u);
  EXPECT_EQ(FileLength(a), 0u);
}

TEST(CurrentDirectory, FollowsChangeDirectory) {
  TempDir dir;
  const std::string before = CurrentDirectory();
  ChangeDirectory(dir.path());
  EXPECT_EQ(std::filesystem::canonical(CurrentDirectory()), std::filesystem::canonical(dir.path()));
  ChangeDirectory(before);
  EXPECT_EQ(CurrentDirectory(), before);
  EXPECT_THROW(ChangeDirectory(dir / "FEHLT"), Failure);
}

TEST(Paths, DirectoryAndNameParts) {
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
  EXPECT_EQ(JoinPath("", "A.DB"), "A.DB");
  EXPECT_EQ(JoinPath("/home/u", "A.DB"), "/home/u/A.DB");
  EXPECT_EQ(JoinPath("/home/u/", "A.DB"), "/home/u/A.DB");
  EXPECT_EQ(JoinPath("/", "A.DB"), "/A.DB");
}

}  // namespace
}  // namespace rf::platform
