#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "control/RawScanFile.h"

#include <iostream>

namespace shinlab
{
namespace
{

using namespace RawScanHeader;

/// The name field of every anonymised scan. Stored files carry this spelling.
std::string AnonymousNameField()
{
  const std::string name = "Anonymoys";
  return static_cast<char>(name.size()) + name + std::string(kNameCapacity - name.size(), '\0');
}

} // namespace

void LegScanAnalysis::AnonymizeRawFile()
{
  SetSubjectIdFromFilename();
  std::cout << "Subject ID: " << subjectId << std::endl;

  RawScanFile file(inputFile);
  headerTag = file.ReadInt32(kTagOffset);
  headerSize = file.ReadHeaderSize();
  scanInfo.blockLength = file.ReadBlockLength(kScanBlockOffset, kMinimumScanBlockLength);
  const std::uint64_t subjectBlock = kScanBlockOffset + scanInfo.blockLength;
  subjectInfo.blockLength = file.ReadBlockLength(subjectBlock, kMinimumSubjectBlockLength);

  // The name is replaced in memory, so that not even an interrupted write can leave it on disk.
  const std::string nameField = AnonymousNameField();
  std::string copy = file.ReadBytes(0, file.Size());
  copy.replace(subjectBlock + kNameOffset, nameField.size(), nameField);
  if (!WriteWholeFile(outputFolder + subjectId + kAnonSuffix, copy))
  {
    throw "Unable to open image file for writing";
  }

  std::cout << "Header info\t" << headerTag << "\t" << headerSize << std::endl;
  std::cout << "Anonymization completed." << std::endl;
}

} // namespace shinlab
