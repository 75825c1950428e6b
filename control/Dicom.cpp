#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "control/DicomFraming.h"
#include "control/Errors.h"

#include <itkGDCMImageIO.h>
#include <itkImageFileReader.h>

#include <algorithm>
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

} // namespace

void LegScanAnalysis::ReadDicomImage()
{
  const auto dicomIO = itk::GDCMImageIO::New();
  const auto reader = itk::ImageFileReader<DensityImage>::New();
  reader->SetFileName(inputFile);
  reader->SetImageIO(dicomIO);
  try
  {
    CheckDicomFraming(inputFile);
    reader->Update();
  }
  catch (const itk::ExceptionObject& exception)
  {
    ReportException("Exception in file reader ", exception);
    throw "Cannot read input file";
  }
  inputImage = reader->GetOutput();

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
