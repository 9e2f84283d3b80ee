// Failures name the file and give the system's reason in German.
#include "platform/failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/cp437.h"

namespace rf::platform {
namespace {

TEST(ReasonFor, CommonSystemErrorsHaveGermanReasons) {
  const struct {
    int error;
    // Reasons are held in CP437 like other text of the program, so those with umlauts go through
    // _cp; the plain ASCII ones are the same bytes in both encodings.
    std::string reason;
  } cases[] = {
      {ENOENT, "Datei nicht gefunden"},
      {EACCES, "Zugriff verweigert"},
      {ENOSPC, "Kein Platz auf dem Datenträger"_cp},
      {EISDIR, "Ist ein Verzeichnis"},
      {ENOTDIR, "Pfad enthält eine Datei statt eines Verzeichnisses"_cp},
      {EROFS, "Datenträger ist schreibgeschützt"_cp},
      {EIO, "Ein-/Ausgabefehler"},
      {EEXIST, "Datei besteht bereits"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReasonFor(c.error), c.reason) << c.error;
}

TEST(ReasonFor, OtherErrorsKeepTheSystemsText) {
  // EPIPE stands for the errors without a German reason, which fall back to strerror.
  EXPECT_EQ(ReasonFor(EPIPE), std::strerror(EPIPE));
}

TEST(Failure, CarriesKindFileAndReason) {
  const Failure failure(FailureKind::kIndex, "ALT.DB", "zu viele");
  EXPECT_EQ(failure.kind(), FailureKind::kIndex);
  EXPECT_EQ(failure.name(), "ALT.DB");
  EXPECT_EQ(failure.reason(), "zu viele");
  EXPECT_STREQ(failure.what(), "ALT.DB: zu viele");
  // Without a file name what() is the reason alone, with no leading ": ".
  EXPECT_STREQ(Failure(FailureKind::kFile, "", "keine Datei").what(), "keine Datei");
}

}  // namespace
}  // namespace rf::platform
