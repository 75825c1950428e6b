/*
 * Gives tests a private folder, captured console output and small file helpers. InEmptyFolder,
 * FileSizeLimit and Diversion change state of the whole process and put it back in their
 * destructors, so their scope decides how long a change lasts. Analyse joins the parts: it writes
 * a parameter file to the working directory, runs the library under Capture and removes the file
 * again.
 */
#include "tests/support/Fixture.h"

#include <itkImageFileReader.h>
#include <shinlab.h>

#include <csignal>
#include <iomanip>
#include <iostream>
#include <random>

namespace shinlab::test
{

namespace fs = std::filesystem;

namespace
{

/// Diverts a stream into a string for as long as it lives.
class Diversion
{
public:
  explicit Diversion(std::ostream& diverted) : stream(diverted), original(stream.rdbuf(&buffer)) {}
  // The stream must let go of `buffer` before that member is destroyed.
  ~Diversion() { stream.rdbuf(original); }
  std::string Text() const { return buffer.str(); }

private:
  // Members are initialised in this order, and `original` needs the other two: its initialiser
  // installs `buffer` in `stream`.
  std::stringbuf buffer;
  std::ostream& stream;
  std::streambuf* original;
};

} // namespace

InEmptyFolder::InEmptyFolder()
{
  // create_directory returns false for a folder that already exists, so another number is drawn
  // until the folder is new.
  do
  {
    folder = fs::temp_directory_path() / ("shinlab-test-" + std::to_string(std::random_device()()));
  } while (!fs::create_directory(folder));
  fs::current_path(folder);
  // Undoes number formatting that earlier code in the same process may have left on std::cout.
  std::cout << std::defaultfloat << std::setprecision(6);
}

InEmptyFolder::~InEmptyFolder()
{
  // Leaves the folder before deleting it.
  fs::current_path(previousFolder);
  fs::remove_all(folder);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
  // By default this signal ends the process; ignored, it lets the oversized write fail with an
  // error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous);
  // Lowers just the soft limit. An unprivileged process could not raise the hard limit again
  // afterwards.
  const rlimit limit = {bytes, previous.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
  setrlimit(RLIMIT_FSIZE, &previous);
}

Console Capture(const std::function<void()>& call)
{
  const Diversion out(std::cout);
  const Diversion err(std::cerr);
  // If the call throws, unwinding still restores both streams.
  call();
  return {out.Text(), err.Text()};
}

Console Analyse(const std::string& scan, unsigned int workflow, const std::string& parameters)
{
  WriteFile("parameters.txt", parameters);
  const Console console = Capture([&] { ShinlabWrapperITK(scan, workflow, "parameters.txt"); });
  // Keeps the parameter file out of a later FilesIn listing.
  fs::remove("parameters.txt");
  return console;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  // Does not stop the test: a missing file is recorded as a failure and read as empty text.
  EXPECT_TRUE(file.is_open()) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A final line break adds no empty line: "a\nb" and "a\nb\n" both give two lines.
  for (std::string line; std::getline(stream, line);)
  {
    lines.push_back(line);
  }
  return lines;
}

std::set<std::string> FilesIn(const std::string& folder)
{
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
  {
    names.insert(entry.path().filename().string());
  }
  return names;
}

DensityImage::Pointer ReadImage(const std::string& path)
{
  const auto reader = itk::ImageFileReader<DensityImage>::New();
  reader->SetFileName(path);
  // Throws an ITK exception if the file cannot be read.
  reader->Update();
  return reader->GetOutput();
}

} // namespace shinlab::test
