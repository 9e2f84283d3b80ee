// What the fuzz targets share: a run's own directory for the readers that take a path, and the
// check that stops a run when a reader breaks a promise its header makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rf::fuzz {

// The input as text, byte for byte.
std::string_view AsText(const std::uint8_t* data, std::size_t size);

// The directory of this run, made at the first call and removed when the run ends normally.
const std::string& RunDirectory();

// Writes the input as the file `name` in the run's directory and returns its path. Every input
// goes to the same file, so a run of millions of inputs leaves one file behind, not millions.
std::string InputFile(std::string_view name, std::string_view bytes);

// Aborts with `what` on the standard error when `holds` is false: libFuzzer keeps the input as
// a crash, as it does for a sanitizer report.
void Require(bool holds, const char* what);

}  // namespace rf::fuzz
