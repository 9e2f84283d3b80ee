// "DRUCKERAUSWAHL", choosing the printer.
#pragma once

namespace rf::printing::druckerauswahl {

inline constexpr int kPrinters = 101;
inline constexpr int kPrinterRoom = 25;  // a printer's name
inline constexpr int kTake = 102;
inline constexpr int kCancel = 103;

}  // namespace rf::printing::druckerauswahl
