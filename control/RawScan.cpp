/*
 * Reads a raw scan into a padded density image. The header is walked block by block, because each
 * block's length locates the next, and it supplies the size, spacing and subject ID that the image
 * needs. The pixels are then wrapped as an ITK image, copied, padded and converted in place with
 * the slope and intercept, which must already be set. The result stays in inputImage and is also
 * written to the output folder.
 */
#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "control/RawScanFile.h"

#include <itkConstantPadImageFilter.h>
#include <itkImageDuplicator.h>
#include <itkImageRegionIterator.h>
#include <itkImportImageFilter.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace shinlab
{
namespace
{

using namespace RawScanHeader;
using Pixel = DensityImage::PixelType;

// The pixel sizes that a scanner can have, in millimetres.
constexpr double kMinimumPixelSize = 0.001;
constexpr double kMaximumPixelSize = 1000;

/// Pixels added on every side of a raw scan.
constexpr itk::SizeValueType kPadding = 5;

// The first byte is the length: 3 followed by "ABCD" gives "ABC", while 200 leaves all 40
// characters, cut at the first zero byte.
std::string ReadName(RawScanFile& file, std::uint64_t offset)
{
  const std::string field = file.ReadBytes(offset, 1 + kNameCapacity);
  // A length beyond the capacity, a negative one included, leaves only the zero byte as a limit.
  const std::string name = field.substr(1, static_cast<unsigned char>(field[0]));
  return name.substr(0, name.find('\0'));
}

std::vector<Pixel> ReadPixels(const std::string& path, std::uint64_t count)
{
  const std::string bytes = RawScanFile(path).ReadBytes(kSize, count * sizeof(Pixel));
  std::vector<Pixel> pixels(count);
  for (std::size_t i = 0; i < pixels.size(); ++i)
  {
    // The cast restores the sign: the bytes FF FF become -1.
    pixels[i] = static_cast<Pixel>(DecodeLittleEndian({&bytes[i * sizeof(Pixel)], sizeof(Pixel)}));
  }
  return pixels;
}

/// Each step is rounded to single precision, so their order decides the last digit.
Pixel ToDensity(Pixel raw, float slope, float intercept)
{
  // A raw value of 1500 with slope 1000 and intercept -100 gives 1.5 * 1000 - 100 = 1400.
  const float density = static_cast<float>(raw) / 1000.0F * slope + intercept;
  const float below = std::floor(density);
  // Halves go up, also below zero: -2.5 has the floor -3 and a difference of 0.5, so it becomes
  // -2, where std::round would give -3.
  const float rounded = density - below >= 0.5F ? std::ceil(density) : below;
  // Clamping has to precede the cast, which is undefined out of range; 40000 becomes 32767.
  return static_cast<Pixel>(std::clamp<float>(rounded, std::numeric_limits<Pixel>::lowest(),
                                              std::numeric_limits<Pixel>::max()));
}

} // namespace

void LegScanAnalysis::ReadRawHeader()
{
  SetSubjectIdFromFilename();
  std::cout << "Subject ID: " << subjectId << std::endl;

  RawScanFile file(inputFile);
  headerTag = file.ReadInt32(kTagOffset);
  headerSize = file.ReadHeaderSize();
  std::cout << "Header info\t" << headerTag << "\t" << headerSize << std::endl;

  scanInfo.blockLength = file.ReadBlockLength(kScanBlockOffset, kMinimumScanBlockLength);
  scanInfo.pixelSize = file.ReadDouble(kScanBlockOffset + kPixelSizeOffset);
  scanInfo.imageOrigin = file.ReadDouble(kScanBlockOffset + kImageOriginOffset);
  std::cout << "Header info\t" << scanInfo.blockLength << "\t" << scanInfo.imageOrigin << std::endl;
  // Written so that NaN, which fails every comparison, is rejected too.
  RawScanFile::Require(kMinimumPixelSize <= scanInfo.pixelSize &&
                       scanInfo.pixelSize <= kMaximumPixelSize);
  // With the shortest permitted blocks, the subject block starts at 8 + 123 = 131, the scan date
  // lies at 131 - 91 = 40 and the size block starts at 131 + 218 = 349.
  const std::uint64_t subjectBlock = kScanBlockOffset + scanInfo.blockLength;
  scanInfo.scanDate = file.ReadInt32(subjectBlock - kScanDateOffsetFromEnd);

  subjectInfo.blockLength = file.ReadBlockLength(subjectBlock, kMinimumSubjectBlockLength);
  subjectInfo.gender = file.ReadUInt16(subjectBlock + kGenderOffset);
  subjectInfo.subjectNumber = file.ReadInt32(subjectBlock + kSubjectNumberOffset);
  subjectInfo.birthDate = file.ReadInt32(subjectBlock + kBirthDateOffset);
  subjectInfo.subjectName = ReadName(file, subjectBlock + kNameOffset);

  const std::uint64_t sizeBlock = subjectBlock + subjectInfo.blockLength;
  imageSizeInfo.blockLength = file.ReadBlockLength(sizeBlock, kMinimumSizeBlockLength);
  imageSizeInfo.imageWidth = file.ReadUInt16(sizeBlock + kWidthOffset);
  imageSizeInfo.imageHeight = file.ReadUInt16(sizeBlock + kHeightOffset);
  RawScanFile::Require(imageSizeInfo.imageWidth > 0 && imageSizeInfo.imageHeight > 0);
}

void LegScanAnalysis::ReadRawImage()
{
  ReadRawHeader();

  const DensityImage::RegionType region(
      DensityImage::SizeType{{imageSizeInfo.imageWidth, imageSizeInfo.imageHeight}});
  std::vector<Pixel> pixels = ReadPixels(inputFile, region.GetNumberOfPixels());

  const double spacing[] = {scanInfo.pixelSize, scanInfo.pixelSize};
  const double origin[] = {0, 0};
  const auto importer = itk::ImportImageFilter<Pixel, 2>::New();
  importer->SetRegion(region);
  importer->SetSpacing(spacing);
  importer->SetOrigin(origin);
  importer->ReleaseDataFlagOn();
  // The vector keeps ownership of the buffer, so the importer's image is valid only as long as
  // `pixels` is.
  importer->SetImportPointer(pixels.data(), pixels.size(), /*LetImageContainerManageMemory=*/false);
  importer->Update();

  // The copy owns its memory, so nothing downstream depends on the local vector.
  const auto duplicator = itk::ImageDuplicator<DensityImage>::New();
  duplicator->SetInputImage(importer->GetOutput());
  duplicator->Update();

  const auto pad = itk::ConstantPadImageFilter<DensityImage, DensityImage>::New();
  pad->SetInput(duplicator->GetOutput());
  // A 100 x 80 scan becomes 110 x 90. The padded region starts at index -5, so the scan's own
  // pixels keep their indices and positions.
  pad->SetPadLowerBound({{kPadding, kPadding}});
  pad->SetPadUpperBound({{kPadding, kPadding}});
  // The margin is raw zero and is converted with the rest, so it ends up with the density of a raw
  // zero, which is the rounded intercept.
  pad->SetConstant(0);
  pad->Update();
  inputImage = pad->GetOutput();

  ConvertRawToDensity();
  WriteImage(inputImage, outputFolder + subjectId + kInputSuffix);
}

// Overwrites the raw values, so it must run exactly once per loaded image.
void LegScanAnalysis::ConvertRawToDensity()
{
  itk::ImageRegionIterator<DensityImage> pixel(inputImage, inputImage->GetBufferedRegion());
  for (; !pixel.IsAtEnd(); ++pixel)
  {
    pixel.Set(ToDensity(pixel.Get(), densitySlope, densityIntercept));
  }
}

} // namespace shinlab
