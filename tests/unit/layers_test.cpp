// The include graph of the product code against the layers of the design: a file may include
// the headers of its own directory and of the layers below it, never of one beside or above.
// The table below is the picture; a breach fails with the including file and the header named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rf {
namespace {

struct Layer {
  std::string_view directory;
  std::vector<std::string_view> uses;  // besides itself
};

// From the top down. The features of one row (printing, exchange, catalogue) never use each
// other; rfconv sits beside the catalogue on the store.
const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"rfwin",
       {"printing", "exchange", "catalogue", "search", "records", "shell", "store", "gui",
        "platform", "common"}},
      {"printing", {"search", "records", "shell", "store", "gui", "platform", "common"}},
      {"exchange", {"search", "records", "shell", "store", "gui", "platform", "common"}},
      {"catalogue", {"search", "records", "shell", "store", "gui", "platform", "common"}},
      {"search", {"records", "shell", "store", "gui", "platform", "common"}},
      {"records", {"shell", "store", "gui", "platform", "common"}},
      {"shell", {"store", "gui", "platform", "common"}},
      {"store", {"platform", "common"}},
      {"gui", {"platform", "common"}},
      {"platform", {"common"}},
      {"common", {}},
      {"converter", {"store", "platform", "common"}},
  };
  return layers;
}

// Directories of C++ that are no layer of the program: its tests, benchmarks, fuzz targets and
// build tools, which may use any layer.
const std::set<std::string_view> kTools = {"tests", "bench", "fuzz", "scripts", "resources"};

const Layer* LayerOf(std::string_view directory) {
  for (const Layer& layer : Layers()) {
    if (layer.directory == directory)
      return &layer;
  }
  return nullptr;
}

std::string_view FirstDirectory(std::string_view path) {
  const auto slash = path.find('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// What is wrong with `file` (a path from the tree's root, in a layer of the table) including
// `header` as written between its quotes; "" when the include is allowed.
std::string Breach(const std::string& file, const std::string& header) {
  const Layer& layer = *LayerOf(FirstDirectory(file));
  const std::string_view target = FirstDirectory(header);
  if (target == layer.directory ||
      std::find(layer.uses.begin(), layer.uses.end(), target) != layer.uses.end())
    return "";
  std::vector<std::string> allowed{std::string(layer.directory)};
  allowed.insert(allowed.end(), layer.uses.begin(), layer.uses.end());
  std::sort(allowed.begin(), allowed.end());
  std::string message = file + " includes \"" + header + "\": " + std::string(layer.directory) +
                        "/ may include only ";
  for (std::size_t k = 0; k < allowed.size(); ++k)
    message += (k == 0 ? "" : ", ") + allowed[k] + "/";
  return message;
}

bool IsCpp(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".cpp" || extension == ".h" || extension == ".cc" || extension == ".hpp";
}

struct Include {
  std::string file;    // from the tree's root
  std::string header;  // as written between the quotes
};

// Every quoted #include of every C++ file in the table's directories that the tree holds.
std::vector<Include> IncludesOfTheTree(int& files) {
  const std::filesystem::path root = RF_SOURCE_DIR;
  const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> includes;
  files = 0;
  for (const Layer& layer : Layers()) {
    const std::filesystem::path directory = root / layer.directory;
    if (!std::filesystem::is_directory(directory))
      continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
      if (!entry.is_regular_file() || !IsCpp(entry.path()))
        continue;
      ++files;
      const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::smatch match;
      for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, match, include_line))
          includes.push_back({file, match[1]});
      }
    }
  }
  return includes;
}

TEST(Layers, AnIncludeFromBesideOrAboveIsABreachThatNamesBothFiles) {
  const struct {
    const char* file;
    const char* header;
    bool allowed;
  } cases[] = {
      {"printing/list_options.cpp", "search/carrier_list.h", true},
      {"printing/list_options.cpp", "printing/ids/listfunk.h", true},
      {"gui/web/server.cpp", "gui/model/model.h", true},
      {"rfwin/main.cpp", "printing/app.h", true},
      {"converter/convert.cpp", "store/record_store.h", true},
      {"shell/app.h", "printing/state.h", false},
      {"search/browse.cpp", "printing/state.h", false},
      {"printing/list_options.cpp", "exchange/csv.h", false},
      {"store/record_store.cpp", "shell/app.h", false},
      {"gui/service.cpp", "store/record_store.h", false},
      {"platform/files.cpp", "gui/service.h", false},
      {"common/text.cpp", "platform/files.h", false},
      {"converter/convert.cpp", "gui/service.h", false},
      {"records/title_entry.cpp", "tests/support/temp_dir.h", false},
      {"shell/help.cpp", "help.h", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Breach(c.file, c.header).empty(), c.allowed) << c.file << " " << c.header;
  EXPECT_EQ(Breach("shell/app.h", "printing/state.h"),
            "shell/app.h includes \"printing/state.h\": shell/ may include only common/, gui/, "
            "platform/, shell/, store/");
}

TEST(Layers, EveryIncludeOfTheProductCodeKeepsToTheLayers) {
  int files = 0;
  const std::vector<Include> includes = IncludesOfTheTree(files);
  // The tree is there: a wrong root would pass with nothing read.
  ASSERT_GT(files, 100);
  ASSERT_GT(includes.size(), 500u);
  for (const Include& include : includes) {
    const std::string breach = Breach(include.file, include.header);
    EXPECT_TRUE(breach.empty()) << breach;
  }
}

TEST(Layers, EveryDirectoryOfCppSourcesIsALayerOrATool) {
  const std::filesystem::path root = RF_SOURCE_DIR;
  for (const auto& top : std::filesystem::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with(".") || name == "build" || name == "node_modules")
      continue;
    if (LayerOf(name) != nullptr || kTools.count(name) != 0)
      continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path())) {
      EXPECT_FALSE(entry.is_regular_file() && IsCpp(entry.path()))
          << std::filesystem::relative(entry.path(), root).generic_string() << " lies in " << name
          << "/, which is in no layer of the table";
    }
  }
}

}  // namespace
}  // namespace rf
