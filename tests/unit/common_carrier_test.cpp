// The 892-byte carrier record: field offsets, blank padding and the little-endian Wert.
#include "common/carrier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rf {
namespace {

std::string Hex(std::string_view bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned, since a negative char would make the shift below give a negative index.
  for (unsigned char b : bytes) {
    if (!out.empty())
      out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string WertBytes(const Carrier& record) {
  return Hex(std::string_view(record.bytes.data() + kWertOffset, 8));
}

TEST(Carrier, FieldsFillTheRecordInOrderWithoutGaps) {
  std::vector<Field> fields = {kTontraeger, kMusikart, kInterpret,  kTitel,      kJahr,
                               kAufnahme,   kLabel,    kBemerkung1, kBemerkung2, kBemerkung3};
  // The widths add up to 344, where the eight bytes of the Wert begin. The tracks follow at 352,
  // and 18 of them with 30 bytes each end at 892.
  const std::size_t widths[] = {10, 15, 30, 30, 4, 15, 30, 70, 70, 70};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].offset, offset) << "field " << i;
    EXPECT_EQ(fields[i].width, widths[i]) << "field " << i;
    offset += widths[i];
  }
  EXPECT_EQ(offset, kWertOffset);
  for (int k = 1; k <= kTrackCount; ++k) {
    // Tracks count from 1: number 1 lies at 352 and number 18 at 862.
    EXPECT_EQ(Einzeltitel(k).offset, 352 + 30 * static_cast<std::size_t>(k - 1));
    EXPECT_EQ(Einzeltitel(k).width, 30u);
  }
  EXPECT_EQ(Einzeltitel(18).offset + 30, kRecordLength);
  // The structure must be the record image and nothing more, without padding or further members.
  EXPECT_EQ(sizeof(Carrier), kRecordLength);
}

TEST(Carrier, NewRecordIsBlankWithWertZero) {
  const Carrier record;
  const std::string image(record.bytes.begin(), record.bytes.end());
  EXPECT_EQ(image.substr(0, kWertOffset), std::string(kWertOffset, ' '));
  // The Wert is binary, so its zero is eight NUL bytes and not blanks like the text around it.
  EXPECT_EQ(image.substr(kWertOffset, 8), std::string(8, '\0'));
  EXPECT_EQ(image.substr(352), std::string(540, ' '));
  EXPECT_EQ(record.Wert(), 0);
}

TEST(Carrier, StoredTextIsCutOrPaddedToItsField) {
  const struct {
    Field field;
    const char* text;
    const char* raw;
  } cases[] = {
      {kMusikart, "Volksmusik und Schlager", "Volksmusik und "},  // 22 characters keep 15
      {kTontraeger, "CD", "CD        "},
      {kTontraeger, "", "          "},
      {kJahr, "1987", "1987"},
      {kJahr, "19876", "1987"},
      {Einzeltitel(18), "Zugabe", "Zugabe                        "},
  };
  for (const auto& c : cases) {
    Carrier record;
    record.SetText(c.field, c.text);
    EXPECT_EQ(record.Raw(c.field), c.raw) << c.text;
    // Looks at the bytes directly, so that an offset wrong in both SetText and Raw does not go
    // unnoticed.
    EXPECT_EQ(std::string(record.bytes.data() + c.field.offset, c.field.width), c.raw);
  }
}

TEST(Carrier, StoringATextLeavesTheNeighboursAlone) {
  Carrier record;
  // Ten characters more than the field holds; the surplus must not be written.
  record.SetText(kInterpret, std::string(40, 'I'));
  record.SetText(kTitel, "T");
  // Minus one sets all eight bytes to FF, so a single blank written into them would change the
  // value. The Wert starts right behind kBemerkung3, whose text on the next line is ten characters
  // too long.
  record.SetWert(-1);
  record.SetText(kBemerkung3, std::string(80, 'B'));
  EXPECT_EQ(record.Raw(kInterpret), std::string(30, 'I'));
  EXPECT_EQ(record.Raw(kMusikart), std::string(15, ' '));
  EXPECT_EQ(record.Raw(kTitel), "T" + std::string(29, ' '));
  EXPECT_EQ(record.Wert(), -1);
  // The first track follows the Wert directly and would show a SetWert that wrote too far.
  EXPECT_EQ(record.Raw(Einzeltitel(1)), std::string(30, ' '));
}

TEST(Carrier, ReadingRemovesTrailingBlanksOnly) {
  Carrier record;
  // The tab at the end is no blank, so it stays and keeps the blank in front of it as well.
  record.SetText(kInterpret, "  Die Ärzte \t");
  record.SetText(kTitel, "Ab  ");
  EXPECT_EQ(record.Text(kInterpret), "  Die Ärzte \t");
  EXPECT_EQ(record.Text(kTitel), "Ab");
  EXPECT_EQ(record.Text(kLabel), "");
}

// 1250 is hexadecimal 4E2, stored low byte first as E2 04. The two limits show that the full 64
// bits are kept, with the sign in the last byte.
TEST(Carrier, WertIsLittleEndianTwosComplementHundredths) {
  const struct {
    std::int64_t hundredths;
    const char* bytes;
  } cases[] = {
      {1250, "E2 04 00 00 00 00 00 00"},
      {-350, "A2 FE FF FF FF FF FF FF"},
      {0, "00 00 00 00 00 00 00 00"},
      {700, "BC 02 00 00 00 00 00 00"},
      {std::numeric_limits<std::int64_t>::max(), "FF FF FF FF FF FF FF 7F"},
      {std::numeric_limits<std::int64_t>::min(), "00 00 00 00 00 00 00 80"},
  };
  for (const auto& c : cases) {
    Carrier record;
    record.SetWert(c.hundredths);
    EXPECT_EQ(WertBytes(record), c.bytes) << c.hundredths;
    EXPECT_EQ(record.Wert(), c.hundredths);
  }
}

TEST(RecordBuffers, CopiesCarryEveryFieldIncludingLabelAndWert) {
  RecordBuffers buffers;
  for (std::size_t i = 0; i < kRecordLength; ++i) {
    // Steps of 7 repeat only after 256 bytes, so neighbouring bytes differ and a part left out or
    // shifted by a few places shows up.
    buffers.Arbeitssatz.bytes[i] = static_cast<char>(i * 7 + 1);
  }
  ArbeitssatzNachMaske(buffers);
  EXPECT_EQ(buffers.Maskensatz, buffers.Arbeitssatz);

  // Now the other direction, with two fields changed first so that the copy has something to carry
  // back.
  buffers.Maskensatz.SetText(kLabel, "Ariola");
  buffers.Maskensatz.SetWert(1999);
  MaskeNachArbeitssatz(buffers);
  EXPECT_EQ(buffers.Arbeitssatz.Text(kLabel), "Ariola");
  EXPECT_EQ(buffers.Arbeitssatz.Wert(), 1999);
  EXPECT_EQ(buffers.Arbeitssatz, buffers.Maskensatz);
}

}  // namespace
}  // namespace rf
