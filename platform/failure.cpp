// The platform failure and the German reasons of the common system errors.
#include "platform/failure.h"

#include <cerrno>
#include <cstring>

#include "common/cp437.h"

namespace rf::platform {

// Turns an errno value into an exception that names the file and gives a readable reason: FailFile
// asks ReasonFor for the text and throws the Failure built from both. The base class is
// initialised first, so the message is put together before name and reason are moved into the
// members.
Failure::Failure(FailureKind kind, std::string name, std::string reason)
    : std::runtime_error(name.empty() ? reason : name + ": " + reason),
      kind_(kind),
      name_(std::move(name)),
      reason_(std::move(reason)) {}

std::string ReasonFor(int error) {
  switch (error) {
    case ENOENT:
      return "Datei nicht gefunden";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case ENOSPC:
      // The suffix stands on the literals with letters outside ASCII; plain ASCII has the same
      // bytes in CP437.
      return "Kein Platz auf dem Datenträger"_cp;
    case EDQUOT:
      return "Speicherkontingent auf dem Datenträger erschöpft"_cp;
    case EISDIR:
      return "Ist ein Verzeichnis";
    case ENOTDIR:
      return "Pfad enthält eine Datei statt eines Verzeichnisses"_cp;
    case EROFS:
      return "Datenträger ist schreibgeschützt"_cp;
    case EIO:
      return "Ein-/Ausgabefehler";
    case EEXIST:
      return "Datei besteht bereits";
    case ENAMETOOLONG:
      return "Dateiname zu lang";
    case EMFILE:
    case ENFILE:
      return "Zu viele offene Dateien";
    case EBUSY:
    case ETXTBSY:
      return "Datei wird benutzt";
    case EXDEV:
      return "Umbenennen über Laufwerksgrenzen nicht möglich"_cp;
    case EFBIG:
      return "Datei zu groß"_cp;
    case ELOOP:
      return "Zu viele symbolische Verknüpfungen"_cp;
    case ENOMEM:
      return "Nicht genug Speicher";
    case ENOTEMPTY:
      return "Verzeichnis ist nicht leer";
    case EINVAL:
      return "Ungültiger Dateiname oder Zugriff"_cp;
    default:
      // The returned string copies the text, as a later strerror call may overwrite its buffer.
      return std::strerror(error);
  }
}

// ENOENT on "A.TXT" gives the message "A.TXT: Datei nicht gefunden".
void FailFile(const std::string& path, int error) {
  throw Failure(FailureKind::kFile, path, ReasonFor(error));
}

}  // namespace rf::platform
