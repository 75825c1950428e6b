#include "common/WriteImage.h"

#include <itkImageFileWriter.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace shinlab
{
namespace
{

namespace fs = std::filesystem;

/// Bytes of a NIfTI-1 file ahead of its pixels.
constexpr std::uintmax_t kNiftiHeaderSize = 352;

/// Where an image is written and checked before it takes its name. Analyses that share a folder
/// share some names, and one must not take another's half-written file for its own failure.
fs::path DraftPath(const fs::path& path)
{
  // Renaming would replace a link instead of writing through it.
  if (fs::is_symlink(path))
  {
    return path;
  }
  std::random_device random;
  const auto unique = std::uniform_int_distribution<std::uint64_t>()(random);
  return path.parent_path() / (".shinlab-" + std::to_string(unique) + ".nii");
}

} // namespace

template <typename Image>
void WriteImage(const itk::SmartPointer<Image>& image, const std::string& path)
{
  // This also empties an earlier run's file.
  if (!std::ofstream(path))
  {
    throw itk::ExceptionObject(__FILE__, __LINE__, "unable to open file for writing: " + path,
                               ITK_LOCATION);
  }

  const fs::path draft = DraftPath(path);
  std::error_code error;
  try
  {
    const auto writer = itk::ImageFileWriter<Image>::New();
    writer->SetInput(image);
    writer->SetFileName(draft.string());
    writer->Update();

    // ITK's NIfTI writer does not report a failed write, so check what reached the disk.
    const std::uintmax_t pixelBytes =
        image->GetLargestPossibleRegion().GetNumberOfPixels() * sizeof(typename Image::PixelType);
    if (fs::file_size(draft, error) != kNiftiHeaderSize + pixelBytes)
    {
      throw WriteFailure(path);
    }
    fs::rename(draft, path, error);
    if (error)
    {
      throw WriteFailure(path);
    }
  }
  catch (...)
  {
    fs::remove(draft, error);
    fs::remove(path, error);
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
