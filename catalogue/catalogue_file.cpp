// The catalogue file. The carriers travel compressed (zlib) and in Base64, so that the file
// stays small and no text of the database can end the script element that holds them; the
// file's own script unpacks them with the browser's DecompressionStream. The policy of the
// file names its one script and its one style by their hashes, so nothing else could run even
// if a text got in as markup.
#include "catalogue/catalogue_file.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <span>
#include <stdexcept>

#include "catalogue/html_text.h"
#include "catalogue/statistics.h"
#include "catalogue/statistics_document.h"
#include "common/cp437.h"
#include "common/text.h"
#include "gui/web/assets.h"
#include "platform/files.h"

namespace rf::catalogue {

std::span<const gui::web::Asset> KatalogAssets();  // katalog.js and katalog.css, embedded

namespace {

// Compares whole paths, leading slash included, and returns a view into the embedded bytes without
// copying them. A path that is not built in is a programming error and throws.
std::string_view AssetText(std::span<const gui::web::Asset> assets, std::string_view path) {
  for (const gui::web::Asset& a : assets) {
    if (path == a.path)
      return {reinterpret_cast<const char*>(a.data), a.size};
  }
  throw std::logic_error("catalogue: no built-in file " + std::string(path));
}

// Escapes control bytes and the backslash as a backslash and two hex digits, a tab as \09 and a
// backslash as \5C. A raw tab or line feed in the output is therefore always a separator set by
// KatalogDaten.
void AppendField(std::string& out, std::string_view cp437) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : Cp437ToUtf8(TrimTrailingBlanks(cp437))) {
    // Where char is signed, the bytes of a UTF-8 umlaut are negative and would pass the test below
    // 0x20; as unsigned they are 0x80 or more and go through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '\\') {
      out += '\\';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
}

std::string Compressed(std::string_view bytes) {
  // size has two roles: going in it is the room available, the worst case by compressBound, and
  // compress2 replaces it with the length really written. The resize below cuts the unused rest,
  // which would otherwise be encoded along.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::runtime_error("catalogue: the carriers could not be compressed");
  out.resize(size);
  return out;
}

}  // namespace

// Standard Base64 with padding: three bytes form a 24-bit number that is cut into four 6-bit
// digits. "Man" is 0x4D616E, giving the digits 19, 22, 5 and 46, which is "TWFu".
std::string Base64(std::string_view bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t k = 0;
  for (; k + 3 <= bytes.size(); k += 3) {
    const unsigned n = static_cast<unsigned char>(bytes[k]) << 16 |
                       static_cast<unsigned char>(bytes[k + 1]) << 8 |
                       static_cast<unsigned char>(bytes[k + 2]);
    out += kDigits[n >> 18];
    out += kDigits[(n >> 12) & 63];
    out += kDigits[(n >> 6) & 63];
    out += kDigits[n & 63];
  }
  // One or two bytes left over are filled up with zero bits, and "=" stands for each missing byte:
  // "Ma" becomes "TWE=" and "M" becomes "TQ==". With a length divisible by three nothing is added.
  if (const std::size_t rest = bytes.size() - k; rest > 0) {
    unsigned n = static_cast<unsigned char>(bytes[k]) << 16;
    if (rest == 2)
      n |= static_cast<unsigned char>(bytes[k + 1]) << 8;
    out += kDigits[n >> 18];
    out += kDigits[(n >> 12) & 63];
    out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Encodes the 32 raw bytes of the digest, not their hex form, because that is what a 'sha256-...'
// source in a content security policy holds.
std::string Sha256Base64(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("catalogue: no SHA-256");
  return Base64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// One line per record in record order, its columns separated by tabs and known only by their
// position. Blank records keep their line too, so the line number stays the record number.
std::string KatalogDaten(const Database& db) {
  std::string out;
  const int count = SatzAnzahl(db);
  // An empty database gives an empty text, which Compressed still turns into a valid zlib stream.
  if (count == 0)
    return out;
  out.reserve(static_cast<std::size_t>(count) * 256);
  // This order is the file's format: with the value put in after the third field, these fill the
  // first eleven columns and the tracks follow from the twelfth. Moving a field shifts the columns
  // for whatever reads them.
  static constexpr Field kFields[] = {kTontraeger, kMusikart,   kJahr,      kAufnahme, kBemerkung1,
                                      kBemerkung2, kBemerkung3, kInterpret, kTitel,    kLabel};
  RecordReader reader(db, 1, count);
  while (const auto record = reader.Next()) {
    // Empty only before the first record, since even a blank record leaves its ten tabs behind.
    if (!out.empty())
      out += '\n';
    for (std::size_t k = 0; k < std::size(kFields); ++k) {
      if (k > 0)
        out += '\t';
      AppendField(out, record->Raw(kFields[k]));
      if (k == 2)  // the value after the year, so the texts the search reads come last
        out += '\t' + std::to_string(record->Wert());
    }
    // Only blank tracks at the end are dropped; one in between keeps its column. With tracks 1 and
    // 3 filled, last is 3 and track 2 is written as an empty column. Without any track last
    // reaches 0 and the line ends after the label.
    int last = kTrackCount;
    while (last > 0 && TrimTrailingBlanks(record->Raw(Einzeltitel(last))).empty())
      --last;
    for (int t = 1; t <= last; ++t) {
      out += '\t';
      AppendField(out, record->Raw(Einzeltitel(t)));
    }
  }
  return out;
}

std::string KatalogDatei(const Database& db, const std::string& name,
                         std::chrono::system_clock::time_point made) {
  const std::string script(AssetText(KatalogAssets(), "/katalog.js"));
  // Both sheets go into a single style element, so one hash covers them. Where rules of equal
  // weight conflict, those of katalog.css win because they come later.
  const std::string style = std::string(AssetText(gui::web::PageAssets(), "/statistik.css")) +
                            std::string(AssetText(KatalogAssets(), "/katalog.css"));
  const std::string title = HtmlText(name);
  const std::string when = EscapeMarkup(DatumText(made));
  std::string out;
  // The browser hashes the exact text between the tags. Script and style must therefore be
  // inserted below just as they are hashed here; even an added line break would make the browser
  // refuse them.
  out +=
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "script-src 'sha256-" +
      Sha256Base64(script) + "'; style-src 'sha256-" + Sha256Base64(style) +
      "'; img-src 'none'; base-uri 'none'; form-action 'none'\">\n"
      "<meta name=\"referrer\" content=\"no-referrer\">\n<title>Katalog " +
      title + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n";
  out += "<header class=\"kopf\"><h1>Katalog <span id=\"datenbank\">" + title +
         "</span></h1><p class=\"stand\">Stand: " + when +
         "</p><nav class=\"wahl\"><button type=\"button\" id=\"zur-suche\" "
         "aria-pressed=\"true\">Suche</button><button type=\"button\" id=\"zur-statistik\" "
         "aria-pressed=\"false\">Statistik</button></nav></header>\n";
  out +=
      "<main id=\"suche\"><form id=\"form\" role=\"search\">"
      "<input type=\"search\" id=\"begriff\" aria-label=\"Suchbegriff\" "
      "placeholder=\"Interpret, Titel, Label, Einzeltitel\" autocomplete=\"off\" "
      "spellcheck=\"false\">"
      "<select id=\"tontraeger\" aria-label=\"Tonträgerart\"><option value=\"\">"
      "Alle Tonträgerarten</option></select>"
      "<select id=\"musikart\" aria-label=\"Musikart\"><option value=\"\">"
      "Alle Musikarten</option></select></form>"
      "<p id=\"summe\" aria-live=\"polite\">Der Katalog wird geladen …</p>"
      "<div id=\"liste\" class=\"liste\" role=\"list\"><div id=\"hoehe\"></div></div></main>\n"
      "<section id=\"karte\" class=\"karte\" hidden aria-labelledby=\"karte-titel\">"
      "<button type=\"button\" id=\"zurueck\">Zurück zur Liste</button>"
      "<h2 id=\"karte-titel\"></h2><dl id=\"karte-felder\"></dl><h3>Einzeltitel</h3>"
      "<ol id=\"karte-titel-liste\"></ol></section>\n";
  out += "<section id=\"statistik\" hidden>" + StatistikHtml(StatistikErmitteln(db, name, made)) +
         "</section>\n";
  // The type makes this a data block that the browser does not execute. It stands before the
  // script because an inline script runs as soon as it is parsed and finds only the elements above
  // it.
  out += "<script type=\"application/octet-stream\" id=\"daten\">" +
         Base64(Compressed(KatalogDaten(db))) + "</script>\n";
  out += "<script>" + script + "</script>\n</body>\n</html>\n";
  return out;
}

void KatalogSchreiben(const Database& db, const std::string& name, const std::string& path,
                      std::chrono::system_clock::time_point made) {
  // The whole page is built in memory before the file is touched, so an exception while reading or
  // compressing leaves an existing catalogue at this path unchanged.
  platform::WriteFileAtomically(path, KatalogDatei(db, name, made));
}

}  // namespace rf::catalogue
