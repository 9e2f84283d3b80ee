// Finding the database's file on disk for the name a file dialog returned: names are matched
// without regard to case, an existing file keeps its own name, a new one is made in capitals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "shell/file_name.h"
#include "tests/support/temp_dir.h"

namespace rf::shell {
namespace {

TEST(DatabaseFileIn, AnExistingFileIsFoundWithoutRegardToCase) {
  const struct {
    const char* what;
    std::vector<std::string> files;  // in the directory, UTF-8 as on disk; "x/" a directory
    std::string typed;               // the file-name part the dialog returned, UTF-8
    std::string file;                // the name on disk that is opened, UTF-8
  } cases[] = {
      {"exact spelling wins",
       {"sammlung.db", "SAMMLUNG.DB", "Sammlung.db"},
       "Sammlung.db",
       "Sammlung.db"},
      {"upper-cased next",
       {"sammlung.db", "SAMMLUNG.DB", "Sammlung.DB"},
       "Sammlung.db",
       "SAMMLUNG.DB"},
      {"lower case only, chosen in capitals", {"sammlung.db"}, "SAMMLUNG.DB", "sammlung.db"},
      {"lower case only, typed without extension", {"sammlung.db"}, "sammlung", "sammlung.db"},
      {"the extension added as typed wins",
       {"sammlung.db", "sammlung.DB"},
       "sammlung",
       "sammlung.DB"},
      {"of the others the first in byte order",
       {"sammlung.db", "Sammlung.db", "SAMMLUNG.db"},
       "sammlung",
       "SAMMLUNG.db"},
      {"none: created in capitals", {"andere.db", "sammlung.db.alt"}, "sammlung", "SAMMLUNG.DB"},
      {"empty directory", {}, "neu.db", "NEU.DB"},
      {"a directory is no database", {"sammlung.db/"}, "sammlung", "SAMMLUNG.DB"},
      {"umlauts are upper-cased too", {"müll.db"}, "MÜLL", "müll.db"},
      {"ß stays as it is", {"straße.db", "STRASSE.DB"}, "STRAßE.DB", "straße.db"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    // The directory's own name has umlauts: it is a name on disk like any other.
    const std::string where = "Jürgen/Mädchen";
    std::filesystem::create_directories(dir / where);
    for (const std::string& name : c.files) {
      if (name.ends_with("/"))
        std::filesystem::create_directory(dir / (where + "/" + name));
      else
        dir.Write(where + "/" + name, "");
    }
    const auto chosen = DatabasePathFrom(Utf8ToCp437(dir / (where + "/" + c.typed)));
    ASSERT_TRUE(chosen.has_value()) << c.what;
    EXPECT_EQ(chosen->directory, Utf8ToCp437(dir / where)) << c.what;
    EXPECT_EQ(DatabaseFileIn(chosen->directory, *chosen), Utf8ToCp437(c.file)) << c.what;
  }
}

TEST(DatabaseFileIn, ABareNameIsLookedUpInTheCurrentDirectory) {
  testing::TempDir dir;
  testing::CurrentDirectory inside(dir.path());
  dir.Write("sammlung.db", "");
  const auto chosen = DatabasePathFrom("sammlung");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "SAMMLUNG.DB");
  EXPECT_EQ(DatabaseFileIn("", *chosen), "sammlung.db");
}

}  // namespace
}  // namespace rf::shell
