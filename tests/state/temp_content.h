#pragma once
// A content folder written by the test itself, for cases the game's content cannot show.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_world.h"

namespace halvion::testing {

class TempContent {
 public:
  TempContent() { std::filesystem::create_directories(dir_.path() / "scenes"); }
  // Writes `text` to `relative` (folders made as needed).
  TempContent& Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return *this;
  }
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace halvion::testing
