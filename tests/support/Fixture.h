#pragma once

#include "common/LegScanAnalysis.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace shinlab::test
{

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// Runs a test in an empty working directory, with standard output as a new process has it.
class InEmptyFolder : public testing::Test
{
protected:
  InEmptyFolder();
  ~InEmptyFolder() override;

private:
  std::filesystem::path previousFolder = std::filesystem::current_path();
  std::filesystem::path folder;
};

/// While it lives, no file grows beyond the given size, as on a disk that fills up.
class FileSizeLimit
{
public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();

private:
  rlimit previous{};
};

/// What was written to standard output and standard error.
struct Console
{
  std::string out;
  std::string err;
};

/// Runs `call` and collects what it prints.
Console Capture(const std::function<void()>& call);

/// Calls the native entry point on `scan`, with `parameters` as the parameter file's text.
Console Analyse(const std::string& scan, unsigned int workflow, const std::string& parameters = "");

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
std::vector<std::string> Lines(const std::string& text);

/// The names of the files in `folder`, hidden ones included.
std::set<std::string> FilesIn(const std::string& folder);

/// Any image that the library writes; label values fit its pixels too.
DensityImage::Pointer ReadImage(const std::string& path);

} // namespace shinlab::test
