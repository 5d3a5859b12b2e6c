// A fresh program folder for one test: made under the system's temporary folder, named
// by VQCHESS_HOME while the object lives, and removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class TempProgramDir {
 public:
  TempProgramDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vqchess-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (const char* home = std::getenv("VQCHESS_HOME")) previousHome_ = home;
    ::setenv("VQCHESS_HOME", dir_.c_str(), 1);
  }
  ~TempProgramDir() {
    if (previousHome_)
      ::setenv("VQCHESS_HOME", previousHome_->c_str(), 1);
    else
      ::unsetenv("VQCHESS_HOME");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempProgramDir(const TempProgramDir&) = delete;
  TempProgramDir& operator=(const TempProgramDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }

  // Writes `bytes` to a file below the folder, making sub-folders as needed.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
  }

  std::string Read(const std::filesystem::path& relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
  std::optional<std::string> previousHome_;
};
