// The total value of a list of carriers: the sum of their amounts, exact for any file. Amounts
// are 64-bit hundredths and a file from elsewhere may hold any of them, so the sum of 32,767
// is kept in 128 bits, where it cannot overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf::search {

class TotalValue {
 public:
  void Add(std::int64_t hundredths) { sum_ += hundredths; }

  // The sum, or the nearest amount a Wert can hold when it is beyond them.
  std::int64_t value() const;

  // The sum formatted with the number picture (hundredths) in German notation: "." and ","
  // change places. A sum too wide for the picture, also one beyond 64 bits, is written in full
  // behind "%".
  std::string Text(std::string_view picture) const;

  friend bool operator==(const TotalValue&, const TotalValue&) = default;

 private:
  __int128 sum_ = 0;
};

}  // namespace rf::search
