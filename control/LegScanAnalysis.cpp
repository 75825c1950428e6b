/*
 * Gives an analysis its working state before it runs: default paths, default parameters and two
 * report streams fixed to the classic locale. The setters only store strings, so nothing is opened
 * here and a later call replaces the default.
 */
#include "common/LegScanAnalysis.h"

#include <locale>
#include <utility>

namespace shinlab
{

LegScanAnalysis::LegScanAnalysis()
{
  SetParameterFile("./Shinlab_Params.txt");
  SetOutputFolder("./");
  InitParameterTable();

  // A host's locale must not bring digit groups or a decimal comma into the report.
  subjectShapeValues.imbue(std::locale::classic());
  densityValues.imbue(std::locale::classic());
}

void LegScanAnalysis::SetInputFile(std::string path)
{
  inputFile = std::move(path);
}

void LegScanAnalysis::SetParameterFile(std::string path)
{
  parameterFile = std::move(path);
}

// Output names are appended by plain concatenation, so the folder must end with a separator, as
// the default does.
void LegScanAnalysis::SetOutputFolder(std::string folder)
{
  outputFolder = std::move(folder);
}

std::string LegScanAnalysis::GetFileName(const std::string& path)
{
  const auto separator = path.find_last_of(kPathSeparator);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

void LegScanAnalysis::SetSubjectIdFromFilename()
{
  const std::string name = GetFileName(inputFile);
  // Only the mid-thigh workflow drops the last extension: "a.b.dcm" gives "a.b", and a name
  // without a dot stays whole.
  subjectId = workflow == MidThigh ? name.substr(0, name.rfind('.')) : name;
}

} // namespace shinlab
