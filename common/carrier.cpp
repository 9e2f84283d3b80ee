// The carrier record's field access and the copies between the two record buffers.
#include "common/carrier.h"

#include <algorithm>

#include "common/text.h"

namespace rf {

Carrier::Carrier() {
  bytes.fill(' ');
  SetWert(0);
}

std::string RecordView::Text(Field field) const {
  return std::string(TrimTrailingBlanks(Raw(field)));
}

// Little-endian by hand, so the file is the same on every host.
std::int64_t RecordView::Wert() const {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(bytes_[kWertOffset + i]);
  return static_cast<std::int64_t>(v);
}

Carrier::Carrier(RecordView record) {
  std::copy(record.bytes().begin(), record.bytes().end(), bytes.begin());
}

std::string_view Carrier::Raw(Field field) const {
  return View().Raw(field);
}

std::string Carrier::Text(Field field) const {
  return View().Text(field);
}

void Carrier::SetText(Field field, std::string_view text) {
  const std::size_t n = std::min(text.size(), field.width);
  char* start = bytes.data() + field.offset;
  std::copy_n(text.data(), n, start);
  std::fill(start + n, start + field.width, ' ');
}

std::int64_t Carrier::Wert() const {
  return View().Wert();
}

void Carrier::SetWert(std::int64_t hundredths) {
  auto v = static_cast<std::uint64_t>(hundredths);
  for (int i = 0; i < 8; ++i, v >>= 8)
    bytes[kWertOffset + i] = static_cast<char>(v & 0xFF);
}

// Every field is copied, and all fields together are the whole image, so one copy does.
void ArbeitssatzNachMaske(RecordBuffers& buffers) {
  buffers.Maskensatz = buffers.Arbeitssatz;
}
void MaskeNachArbeitssatz(RecordBuffers& buffers) {
  buffers.Arbeitssatz = buffers.Maskensatz;
}

}  // namespace rf
