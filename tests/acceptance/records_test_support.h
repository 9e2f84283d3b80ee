// What the acceptance tests of the record dialogs share: carriers made field by field, database
// files made of them, and the steps and titles a person sees around the entry dialogs.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "common/carrier.h"
#include "common/cp437.h"
#include "tests/acceptance/shell_test_support.h"

namespace rf::acceptance {

// A carrier as a test writes it: texts in UTF-8, the tracks from 1.
struct Disc {
  std::string medium{}, genre{}, artist{}, title{}, year{}, recording{}, label{};
  std::string remark1{}, remark2{}, remark3{};
  std::int64_t wert = 0;
  std::vector<std::string> tracks{};
};

inline Carrier Record(const Disc& d) {
  Carrier record;
  record.SetText(kTontraeger, Utf8ToCp437(d.medium));
  record.SetText(kMusikart, Utf8ToCp437(d.genre));
  record.SetText(kInterpret, Utf8ToCp437(d.artist));
  record.SetText(kTitel, Utf8ToCp437(d.title));
  record.SetText(kJahr, Utf8ToCp437(d.year));
  record.SetText(kAufnahme, Utf8ToCp437(d.recording));
  record.SetText(kLabel, Utf8ToCp437(d.label));
  record.SetText(kBemerkung1, Utf8ToCp437(d.remark1));
  record.SetText(kBemerkung2, Utf8ToCp437(d.remark2));
  record.SetText(kBemerkung3, Utf8ToCp437(d.remark3));
  record.SetWert(d.wert);
  for (std::size_t k = 0; k < d.tracks.size(); ++k)
    record.SetText(Einzeltitel(static_cast<int>(k) + 1), Utf8ToCp437(d.tracks[k]));
  return record;
}

inline std::string Bytes(const Carrier& record) {
  return std::string(record.bytes.data(), record.bytes.size());
}

// The database file of these carriers, in this order.
inline std::string File(std::initializer_list<Disc> discs) {
  std::string bytes;
  for (const Disc& d : discs)
    bytes += Bytes(Record(d));
  return bytes;
}

// Record n (from 1) of a database file's bytes.
inline Carrier RecordAt(const std::string& file, int n) {
  Carrier record;
  const std::size_t at = static_cast<std::size_t>(n - 1) * kRecordLength;
  file.copy(record.bytes.data(), kRecordLength, at);
  return record;
}

inline std::string DatabaseTitle(const std::string& name) {
  return kBaseTitle + " - [" + name + "]";
}

// Opens (or creates) the database in the program's start directory with F3.
inline std::string OpenDatabase(const std::string& typed) {
  return "key F3\nfile " + Quote(typed) + "\n";
}

// The built-in genres in the order the list shows them.
inline const std::vector<std::string> kBuiltInGenres = {
    "Country", "Deutsch-Rock", "Folk",   "Independent", "Jazz", "Klassik",
    "Metal",   "Pop",          "Punk",   "Reggae",      "Rock", "Rythm & Blues",
    "Soul",    "Tanzmusik",    "Techno", "Volksmusik"};

// Notice box 2 with its text, confirmed.
inline std::string ConfirmNotice(const std::string& text) {
  return "expect dialog \"MESSAGE2\"\nexpect text 8001 " + Quote(text) + "\nclick 8002\n";
}

// The error box with its text, confirmed.
inline std::string ConfirmError(const std::string& text) {
  return "expect dialog \"FEHLER\"\nexpect text 1001 " + Quote(text) + "\nclick 1002\n";
}

inline const std::string kSaved = ConfirmNotice("Datensatz wurde gespeichert!");

// Types the required fields and saves.
inline std::string EnterDisc(const std::string& artist, const std::string& title) {
  return "type 111 " + Quote(artist) + "\ntype 112 " + Quote(title) + "\nclick 115\n" + kSaved;
}

}  // namespace rf::acceptance
