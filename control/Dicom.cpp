#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "control/DicomFraming.h"
#include "control/Errors.h"

#include <itkGDCMImageIO.h>
#include <itkImageFileReader.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <locale>

namespace shinlab
{
namespace
{

const std::string kPatientId = "0010|0020";
const std::string kBirthDate = "0010|0030";
const std::string kImagePosition = "0020|0032";
const std::string kAcquisitionDate = "0008|0022";
const std::string kPixelSpacing = "0028|0030";
const std::string kNominalScannedPixelSpacing = "0018|2010";
const std::string kImagerPixelSpacing = "0018|1164";

/// Millimetres. What ITK takes, without an error, for an axis whose pixel size it does not find.
constexpr double kStandInSize = 1;

/// What atoi gives, except that a number beyond 32 bits saturates.
std::int32_t LeadingInteger(const std::string& text)
{
  using Limits = std::numeric_limits<std::int32_t>;
  return static_cast<std::int32_t>(std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10),
                                                         Limits::lowest(), Limits::max()));
}

/// The number that `text` begins with, or 0.
double LeadingReal(const std::string& text)
{
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  double number = 0;
  return stream >> number ? number : 0;
}

/// The sizes in a spacing attribute, y first, in millimetres; 0 for one that is no finite number.
std::vector<double> StatedSizes(const std::string& tag, const itk::GDCMImageIO::Pointer& dicomIO)
{
  std::vector<double> sizes;
  if (std::string text; dicomIO->GetValueFromTag(tag, text) && !text.empty())
  {
    std::istringstream values(text + '\\');
    for (std::string value; std::getline(values, value, '\\');)
    {
      // With a decimal comma, "1,5" would pass for 1.
      sizes.push_back(value.find(',') == std::string::npos ? LeadingReal(value) : 0);
    }
  }
  return sizes;
}

/// Whether ITK took both axes of `spacing` from the file.
bool IsFromFile(const DensityImage::SpacingType& spacing, const itk::GDCMImageIO::Pointer& dicomIO)
{
  bool hasAttribute = false;
  for (const std::string& tag : {kPixelSpacing, kNominalScannedPixelSpacing, kImagerPixelSpacing})
  {
    if (const auto sizes = StatedSizes(tag, dicomIO); !sizes.empty())
    {
      // ITK uses a single value for both axes, and moves a minus sign into the direction.
      if (std::abs(sizes[0]) == spacing[1] &&
          std::abs(sizes.size() > 1 ? sizes[1] : sizes[0]) == spacing[0])
      {
        return true;
      }
      hasAttribute = true;
    }
  }
  // An attribute can leave one axis without a size; a sequence gives ITK both or none.
  const auto suspectAxes = std::count(spacing.Begin(), spacing.End(), kStandInSize);
  return suspectAxes == 0 || (suspectAxes == 1 && !hasAttribute);
}

/// Gives `image` the file's pixel size; if the file has none, an ITK exception.
void ApplyPixelSize(DensityImage* image, const itk::GDCMImageIO::Pointer& dicomIO)
{
  // GDCM ignores Pixel Spacing in some classes of file, such as Secondary Capture.
  const auto sizes = StatedSizes(kPixelSpacing, dicomIO);
  const bool isStated = sizes.size() > 1 && sizes[0] > 0 && sizes[1] > 0;
  if (isStated)
  {
    const double stated[] = {sizes[1], sizes[0]};
    image->SetSpacing(stated);
  }
  // The written images hold a size as a float, and on far larger ones ITK aborts.
  const auto& spacing = image->GetSpacing();
  const bool overflows = std::max(spacing[0], spacing[1]) > std::numeric_limits<float>::max();
  if (overflows || !(isStated || IsFromFile(spacing, dicomIO)))
  {
    throw itk::ExceptionObject(__FILE__, __LINE__, "The pixel size is missing.", ITK_LOCATION);
  }
}

} // namespace

void LegScanAnalysis::ReadDicomImage()
{
  const auto dicomIO = itk::GDCMImageIO::New();
  const auto reader = itk::ImageFileReader<DensityImage>::New();
  reader->SetFileName(inputFile);
  reader->SetImageIO(dicomIO);
  DensityImage::Pointer image;
  try
  {
    CheckDicomFraming(inputFile);
    reader->Update();
    image = reader->GetOutput();
    // No later Update may bring the reader's spacing back.
    image->DisconnectPipeline();
    ApplyPixelSize(image, dicomIO);
  }
  catch (const itk::ExceptionObject& exception)
  {
    ReportException("Exception in file reader ", exception);
    throw "Cannot read input file";
  }
  inputImage = image;

  SetSubjectIdFromFilename();
  std::cout << "Subject ID (from filename): " << subjectId << std::endl;
  subjectInfo.subjectNumber = LeadingInteger(GetDicomTagValue(kPatientId, dicomIO));
  subjectInfo.subjectName = "Anonymous";
  subjectInfo.birthDate = LeadingInteger(GetDicomTagValue(kBirthDate, dicomIO));
  scanInfo.imageOrigin = LeadingReal(GetDicomTagValue(kImagePosition, dicomIO));
  scanInfo.scanDate = LeadingInteger(GetDicomTagValue(kAcquisitionDate, dicomIO));

  WriteImage(inputImage, outputFolder + subjectId + kInputSuffix);
}

std::string LegScanAnalysis::GetDicomTagValue(const std::string& tag,
                                              const itk::GDCMImageIO::Pointer& dicomIO)
{
  std::string label;
  std::string value;
  if (itk::GDCMImageIO::GetLabelFromTag(tag, label))
  {
    const bool found = dicomIO->GetValueFromTag(tag, value);
    std::cout << label << " (" << tag << "): " << (found ? value : "(No Value Found in File)")
              << std::endl;
  }
  else
  {
    std::cerr << "Trying to access inexistant DICOM tag." << std::endl;
  }
  return value;
}

} // namespace shinlab
