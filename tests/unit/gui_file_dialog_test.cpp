// The open and save dialogs: what they list, and the path the application gets back in its
// room when the scripted user picks, types, changes directory or cancels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/text.h"
#include "gui/file_dialog.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "tests/support/temp_dir.h"

namespace rf::gui {
namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own that is also the current one, so an empty start path
// resolves inside it. Open plays a whole scripted dialog; tests that look at the dialog's state
// drive a FileDialogSession directly.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "Daten" / "alt");
    fs::create_directories(dir_ / "archiv");
    fs::create_directories(dir_ / ".versteckt");
    for (const char* f : {"b.DB", "A.db", "liste.txt", ".geheim.db", "Daten/X.DB"}) {
      std::ofstream(dir_ / f) << "x";
    }
  }
  // Runs also after tests that did not start the service, so ExitService must accept that.
  void TearDown() override { ExitService(); }

  struct Answer {
    std::string room;
    FileDialogResult result;
    int status = -1;  // the ProgramEnd status, -1 when the dialog returned
  };

  // Runs OpenFileDialog as the catalogue does, with the scenario answering it.
  Answer Open(const std::string& scenario, const std::string& start, int room_size = 64,
              const std::string& room = std::string(64, ' ') + "*.db") {
    headless::UseScenario(scenario, "files.txt");
    InitService("RESOURCE", 1);
    Answer a;
    // The default room is 64 blanks with the pattern behind them, longer than room_size; the tests
    // then expect exactly 64 characters back.
    a.room = room;
    std::string title;
    try {
      a.result = OpenFileDialog(0, "*.DB", "RILLENFIX   *.DB", 0, a.room, room_size, title, start,
                                "Datei \xF6"
                                "ffnen/anlegen",
                                0, "");
    } catch (const ProgramEnd& end) {
      // A failed scenario ends the program by this exception; catching it lets a test look at the
      // status.
      a.status = end.status();
    }
    return a;
  }

  testing::TempDir temp_;
  testing::CurrentDirectory inside_{temp_.path()};
  const fs::path dir_{temp_.path()};
};

TEST_F(FileDialogTest, ListingShowsParentThenDirectoriesThenMatchingFilesEachSorted) {
  FileDialogSession session({false, "*.DB", "Datei", dir_.string(), "*.db", ""});
  std::vector<std::string> names;
  for (const auto& e : session.state().entries)
    names.push_back(e.name + (e.isDirectory ? "/" : ""));
  // The order ignores case: by plain bytes "Daten/" would come before "archiv/". Names with a
  // leading point are missing even though ".geheim.db" matches the filter, which does not apply to
  // directories.
  EXPECT_EQ(names, (std::vector<std::string>{"../", "archiv/", "Daten/", "A.db", "b.DB"}));
  EXPECT_EQ(session.state().directory, dir_.string());
  EXPECT_EQ(session.state().caption, "Datei");
  EXPECT_EQ(session.state().name, "*.db");
}

struct FilterCase {
  const char* name;
  const char* filter;
  bool matches;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it the struct
// would show up as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
  *out << c.name << " against " << c.filter;
}

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

// Semicolons join alternative patterns. The point of "*.DB" must be in the name, so "db" does not
// match, and ? takes exactly one character, so "a12.db" fails against "a?.db".
TEST_P(FilterTest, FilterMatchesWithoutRegardToCase) {
  EXPECT_EQ(MatchesFilter(GetParam().name, GetParam().filter), GetParam().matches)
      << GetParam().name << " against " << GetParam().filter;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FilterTest,
    ::testing::Values(FilterCase{"NEU.DB", "*.DB", true}, FilterCase{"neu.db", "*.DB", true},
                      FilterCase{"neu.dbx", "*.DB", false}, FilterCase{"db", "*.DB", false},
                      FilterCase{"a.txt", "*.DB;*.TXT", true}, FilterCase{"a1.db", "a?.db", true},
                      FilterCase{"a12.db", "a?.db", false}, FilterCase{"x", "*", true}));

// The plain recursive matcher, right by construction and exponential on many stars: the
// reference the one-pass matcher must agree with.
bool ReferenceMatch(std::string_view name, std::string_view pattern) {
  if (pattern.empty())
    return name.empty();
  if (pattern.front() == '*') {
    // The bound includes name.size(), so a star can also take the whole rest; without that, "a"
    // would not match "a*".
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (ReferenceMatch(name.substr(skip), pattern.substr(1)))
        return true;
    }
    return false;
  }
  // The check for an empty name must stand first, since front() and substr(1) need a character.
  return !name.empty() &&
         (pattern.front() == '?' || UpperCase(pattern.front()) == UpperCase(name.front())) &&
         ReferenceMatch(name.substr(1), pattern.substr(1));
}

TEST(GlobMatch, AgreesWithTheReferenceOnEveryShortPatternAndName) {
  // Every pattern and name of up to 5 characters from a small alphabet, stars and marks included.
  const std::string letters = "aA*?.";
  std::vector<std::string> texts = {""};
  // from and to bound the texts of the previous length, and each of them grows by one letter: 1,
  // 5, 25 up to 3125, in total 3906 patterns. Indexes are used because push_back may move the
  // vector's storage.
  for (std::size_t from = 0, length = 1; length <= 5; ++length) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i)
      for (char c : letters)
        texts.push_back(texts[i] + c);
    from = to;
  }
  std::size_t compared = 0;
  for (const std::string& pattern : texts) {
    for (const std::string& name : texts) {
      if (name.find_first_of("*?") != std::string::npos)
        continue;
      ASSERT_EQ(GlobMatch(name, pattern), ReferenceMatch(name, pattern))
          << name << " ~ " << pattern;
      ++compared;
    }
  }
  // Guards against loops that compare nothing. 364 of the texts have no star or mark, so 3906 *
  // 364 = 1421784 pairs are expected.
  EXPECT_GT(compared, 100000u);
}

TEST(GlobMatch, ManyStarsTakeNoMoreStepsThanNameTimesPattern) {
  const std::string name = "SAMMLUNG-1999-A.DB";  // 19 characters, without an "x"
  for (int stars = 12; stars <= 40; stars += 7) {
    // With no "x" in the name, a matcher that tries every split for every star would need
    // exponentially many steps before giving up.
    const std::string pattern = std::string(static_cast<std::size_t>(stars), '*') + "x";
    std::size_t steps = 0;
    EXPECT_FALSE(GlobMatch(name, pattern, &steps));
    EXPECT_LE(steps, (name.size() + 1) * (pattern.size() + 1)) << stars << " stars";
  }
  std::size_t steps = 0;
  EXPECT_TRUE(GlobMatch(name, "*a*-*-*.db", &steps));
  EXPECT_LE(steps, (name.size() + 1) * 11);
}

TEST_F(FileDialogTest, NameWithControlCharactersIsRefusedAndTheNameFieldHoldsAFileName) {
  FileDialogSession session({true, "*.DB", "Datei", dir_.string(), "", ""});
  for (const char* name : {"A\nB.DB", "E\x1b[31MR\x07.DB", "T\tAB.DB", "DEL\x7f.DB"}) {
    Input in;
    in.kind = Input::Kind::kFileChoose;
    in.text = name;
    EXPECT_EQ(session.Handle(in), FileDialogSession::Outcome::kOpen) << name;
    EXPECT_EQ(session.state().error, "Der Dateiname darf keine Steuerzeichen enthalten.");
  }
  // Played as a person's answers: the dialog stays open for the next one.
  const Answer a = Open("file \"A\\nB.DB\"\nfile \"\"\n", dir_.string());
  ASSERT_EQ(a.status, -1);
  // The first answer is refused and the empty second one cancels, which leaves the room blank.
  EXPECT_EQ(TextBereinigen(a.room), "");
  Input typed;
  typed.kind = Input::Kind::kFileName;
  typed.text = std::string(300, 'N');
  session.Handle(typed);
  EXPECT_EQ(session.state().name, std::string(kNameFieldRoom, 'N'));
}

TEST_F(FileDialogTest, TypedNameIsRelativeToTheShownDirectoryAndFillsTheRoom) {
  const Answer a = Open("file \"neu\"\n", dir_.string());
  ASSERT_EQ(a.status, -1);
  const std::string path = (dir_ / "neu").string();
  EXPECT_EQ(a.result.error, 0u);
  // A filled room holds the path, a NUL, and blanks up to 64 characters. nameOffset counts from 0,
  // so it is the directory's length plus one for the slash; without a point in the name,
  // extensionOffset is 0.
  EXPECT_EQ(a.room, path + '\0' + std::string(64 - path.size() - 1, ' '));
  EXPECT_EQ(a.result.nameOffset, static_cast<int>(dir_.string().size()) + 1);
  EXPECT_EQ(a.result.extensionOffset, 0);
}

TEST_F(FileDialogTest, ChangingIntoADirectoryKeepsTheDialogOpenForTheNextAnswer) {
  const Answer a = Open("file \"Daten\"\nfile \"X.DB\"\n", dir_.string());
  ASSERT_EQ(a.status, -1);
  EXPECT_EQ(TextBereinigen(a.room), (dir_ / "Daten" / "X.DB").string());
  // The index of the first character behind the point, here the D of "DB".
  EXPECT_EQ(a.result.extensionOffset, static_cast<int>((dir_ / "Daten" / "X.").string().size()));
}

TEST_F(FileDialogTest, ParentEntryGoesUp) {
  const Answer a = Open("file \"..\"\nfile \"neu.db\"\n", (dir_ / "Daten").string());
  EXPECT_EQ(TextBereinigen(a.room), (dir_ / "neu.db").string());
}

TEST_F(FileDialogTest, AbsolutePathIsTakenAsItIs) {
  const std::string target = (dir_ / "archiv" / "K.DB").string();
  const Answer a = Open("file \"" + target + "\"\n", dir_.string());
  EXPECT_EQ(TextBereinigen(a.room), target);
}

TEST_F(FileDialogTest, EmptyStartDirectoryStartsInTheCurrentOne) {
  const Answer a = Open("file \"A.db\"\n", "");
  EXPECT_EQ(TextBereinigen(a.room), (dir_ / "A.db").string());
}

TEST_F(FileDialogTest, CancelLeavesTheRoomEmptyWithErrorZero) {
  const Answer a = Open("file \"\"\n", dir_.string());
  ASSERT_EQ(a.status, -1);
  EXPECT_EQ(a.result.error, 0u);
  // The length 1 is given because a literal starting with NUL would otherwise make an empty
  // string. Error 0 tells a cancel from a path that is too long, which leaves an empty room as
  // well.
  EXPECT_EQ(a.room, std::string("\0", 1) + std::string(63, ' '));
}

TEST_F(FileDialogTest, PathLongerThanTheRoomIsAnErrorWithAnEmptyRoom) {
  const std::string name(70, 'n');
  const Answer a = Open("file \"" + name + "\"\n", dir_.string());
  ASSERT_EQ(a.status, -1);
  EXPECT_NE(a.result.error, 0u);
  EXPECT_EQ(TextBereinigen(a.room), "");
  EXPECT_EQ(a.room.size(), 64u);
}

TEST_F(FileDialogTest, PathThatFillsTheRoomExactlyFits) {
  // Directory, slash and name make 64 characters, which leaves no space for the NUL that shorter
  // paths get. The subtraction is unsigned, so the temporary path must not be longer than 63
  // characters.
  const std::string name(63 - dir_.string().size(), 'n');
  const Answer a = Open("file \"" + name + "\"\n", dir_.string());
  EXPECT_EQ(a.result.error, 0u);
  EXPECT_EQ(a.room, (dir_ / name).string());
}

TEST_F(FileDialogTest, StepOtherThanFileWhileTheDialogIsOpenFailsTheScenario) {
  ::testing::internal::CaptureStderr();
  const Answer a = Open("expect title \"\"\nclick 1\n", dir_.string());
  EXPECT_EQ(a.status, 3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "files.txt:2: click 1: a file dialog is open (\"Datei ÷ffnen/anlegen\"); the next "
            "step must be file\n");
}

TEST_F(FileDialogTest, FileStepWithoutAnOpenDialogFailsTheScenario) {
  headless::UseScenario("file \"neu\"\n", "files.txt");
  InitService("RESOURCE", 1);
  CreateDialogByName(LoadResourceFile(RF_SOURCE_DIR "/tests/fixtures/gui/TEST.RC"), "NODEFAULT");
  ::testing::internal::CaptureStderr();
  Event e;
  try {
    GetEvent(e);
    FAIL() << "the file step was played without a file dialog";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status(), 3);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "files.txt:1: file \"neu\": no file dialog is open\n");
}

TEST_F(FileDialogTest, NameInAMissingDirectoryKeepsTheDialogOpenWithAComplaint) {
  const Answer a = Open("file \"fehlt/neu.db\"\nfile \"neu.db\"\n", dir_.string());
  ASSERT_EQ(a.status, -1);
  EXPECT_EQ(TextBereinigen(a.room), (dir_ / "neu.db").string());
  // The scripted run shows only that the dialog went on to the next answer; the session is needed
  // to read the message.
  FileDialogSession session({false, "*.DB", "Datei", dir_.string(), "", ""});
  Input in;
  in.kind = Input::Kind::kFileChoose;
  in.text = "fehlt/neu.db";
  EXPECT_EQ(session.Handle(in), FileDialogSession::Outcome::kOpen);
  EXPECT_EQ(session.state().error, "Das Verzeichnis gibt es nicht: " + (dir_ / "fehlt").string());
}

TEST_F(FileDialogTest, TypedPatternRelistsTheDirectory) {
  FileDialogSession session({false, "*.DB", "Datei", dir_.string(), "", ""});
  Input in;
  in.kind = Input::Kind::kFileChoose;
  in.text = "*.TXT";
  EXPECT_EQ(session.Handle(in), FileDialogSession::Outcome::kOpen);
  // Files come after the directories, so the last entry is the matching file. The typed pattern
  // replaces the session's filter and does not count as a chosen name.
  EXPECT_EQ(session.state().entries.back().name, "liste.txt");
  EXPECT_EQ(session.state().filter, "*.TXT");
}

}  // namespace
}  // namespace rf::gui
