// The files of the page, built into the program by embed.cmake.
#pragma once

#include <cstddef>
#include <span>

namespace rf::gui::web {

struct Asset {
  const char* path;  // "/index.html"
  const char* contentType;
  const unsigned char* data;
  std::size_t size;
};

std::span<const Asset> PageAssets();

}  // namespace rf::gui::web
