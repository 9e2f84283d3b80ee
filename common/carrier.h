// The carrier record: 892 bytes of CP437 text fields and one amount, stored in the database
// without header or terminator, so a record is read and written as a plain byte image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rf {

inline constexpr std::size_t kRecordLength = 892;
// Record numbers are 16-bit signed, from 1: no database holds more carriers than this.
inline constexpr std::int16_t kMaxRecords = 32767;

// A text field of the record: where it starts and how wide it is.
struct Field {
  std::size_t offset;
  std::size_t width;
};

inline constexpr Field kTontraeger{0, 10};
inline constexpr Field kMusikart{10, 15};
inline constexpr Field kInterpret{25, 30};
inline constexpr Field kTitel{55, 30};
inline constexpr Field kJahr{85, 4};
inline constexpr Field kAufnahme{89, 15};
inline constexpr Field kLabel{104, 30};
inline constexpr Field kBemerkung1{134, 70};
inline constexpr Field kBemerkung2{204, 70};
inline constexpr Field kBemerkung3{274, 70};
inline constexpr std::size_t kWertOffset = 344;
inline constexpr int kTrackCount = 18;

// Track k, from 1 to 18.
constexpr Field Einzeltitel(int k) {
  return {352 + 30 * static_cast<std::size_t>(k - 1), 30};
}

// A record's bytes wherever they lie, read in place: a scan over the database hands these out
// rather than a copy of every record. It owns nothing; the bytes must outlive it.
class RecordView {
 public:
  explicit RecordView(std::span<const char, kRecordLength> bytes) : bytes_(bytes.data()) {}

  std::span<const char, kRecordLength> bytes() const {
    return std::span<const char, kRecordLength>(bytes_, kRecordLength);
  }
  // As Carrier's.
  std::string_view Raw(Field field) const { return {bytes_ + field.offset, field.width}; }
  std::string Text(Field field) const;
  std::int64_t Wert() const;

 private:
  const char* bytes_;
};

struct Carrier {
  std::array<char, kRecordLength> bytes;

  // A new record: every text blank, Wert 0.
  Carrier();
  // A copy of the record `record` shows.
  explicit Carrier(RecordView record);

  RecordView View() const { return RecordView(bytes); }

  // The field without its trailing blanks (blanks only; leading blanks stay).
  std::string Text(Field field) const;
  // All the field's bytes, padding included.
  std::string_view Raw(Field field) const;
  // Cuts the text to the field width or pads it with blanks.
  void SetText(Field field, std::string_view text);

  // Wert in hundredths: a little-endian two's-complement 64-bit integer.
  std::int64_t Wert() const;
  void SetWert(std::int64_t hundredths);

  friend bool operator==(const Carrier&, const Carrier&) = default;
};

// The two buffers every feature works with: loops read into the work record; entry and change
// dialogs edit the mask record and write it.
struct RecordBuffers {
  Carrier Arbeitssatz;
  Carrier Maskensatz;
};

void ArbeitssatzNachMaske(RecordBuffers& buffers);
void MaskeNachArbeitssatz(RecordBuffers& buffers);

}  // namespace rf
