#include "common/OutputFiles.h"

#include <itkImageFileWriter.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace shinlab
{
namespace
{

namespace fs = std::filesystem;

/// Bytes of a NIfTI-1 file ahead of its pixels.
constexpr std::size_t kNiftiHeaderSize = 352;

/// Removes a file, and what was written through it if it is a link.
void Discard(const fs::path& path)
{
  std::error_code ignored;
  fs::resize_file(path, 0, ignored);
  fs::remove(path, ignored);
}

/// A name in a folder that nobody else uses; its file goes when this does.
struct Draft
{
  explicit Draft(const fs::path& folder)
  {
    std::random_device random;
    const auto unique = std::uniform_int_distribution<std::uint64_t>()(random);
    path = folder / (".shinlab-" + std::to_string(unique) + ".nii");
  }
  Draft(const Draft&) = delete;
  ~Draft() { Discard(path); }

  fs::path path;
};

/// The bytes that reach the file `path` when ITK writes `image` there.
template <typename Image>
std::string WriteAndReadBack(const itk::SmartPointer<Image>& image, const fs::path& path)
{
  const auto writer = itk::ImageFileWriter<Image>::New();
  writer->SetInput(image);
  writer->SetFileName(path.string());
  writer->Update();

  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
  std::ofstream file(path, std::ios::binary);
  if (!file)
  {
    return false;
  }
  file << bytes;
  file.close();
  if (!file)
  {
    Discard(path);
  }
  return file.good();
}

// ITK's NIfTI writer does not report a failed write, so check what reached the disk. That is done
// on a draft: analyses that share a folder share some names, and one must not take another's
// half-written file for its own failure.
template <typename Image>
void WriteImage(const itk::SmartPointer<Image>& image, const std::string& path)
{
  const Draft draft(fs::path(path).parent_path());
  if (!std::ofstream(draft.path) || !std::ofstream(path))
  {
    throw itk::ExceptionObject(__FILE__, __LINE__, "unable to open file for writing: " + path,
                               ITK_LOCATION);
  }

  try
  {
    const std::string bytes = WriteAndReadBack(image, draft.path);
    const std::size_t pixelBytes =
        image->GetLargestPossibleRegion().GetNumberOfPixels() * sizeof(typename Image::PixelType);
    if (bytes.size() != kNiftiHeaderSize + pixelBytes || !WriteWholeFile(path, bytes))
    {
      throw WriteFailure(path);
    }
  }
  catch (...)
  {
    Discard(path);
    throw;
  }
}

template void WriteImage(const DensityImage::Pointer&, const std::string&);
template void WriteImage(const LabelImage::Pointer&, const std::string&);

itk::ExceptionObject WriteFailure(const std::string& path)
{
  return itk::ExceptionObject(__FILE__, __LINE__, "unable to write file: " + path, ITK_LOCATION);
}

} // namespace shinlab
