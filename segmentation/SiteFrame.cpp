#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "segmentation/Report.h"

#include <chrono>
#include <filesystem>
#include <iostream>

namespace shinlab
{
namespace
{

using Clock = std::chrono::steady_clock;

/// Wall-clock seconds, in whole milliseconds.
double SecondsSince(Clock::time_point start)
{
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return static_cast<double>(elapsed.count()) / 1000.0;
}

/// Raises an ITK exception if the stream failed, and empties the file: a report that was cut
/// inside a number would still read as a result.
void CheckReport(std::ofstream& report, const std::string& path)
{
  if (!report)
  {
    report.close();
    std::error_code ignored;
    std::filesystem::resize_file(path, 0, ignored);
    throw WriteFailure(path);
  }
}

} // namespace

void LegScanAnalysis::QuantifySite(const Site& site)
{
  const std::string outputBaseName = outputFolder + subjectId + site.siteTag;
  const std::string reportPath = outputBaseName + kQuantificationSuffix;
  reportFile.open(reportPath);
  if (!reportFile)
  {
    std::cerr << "unable to open file for writing" << std::endl;
    return;
  }

  const auto start = Clock::now();
  std::cout << site.banner << std::endl;
  site.steps();

  AddSubjectColumns();
  QuantifyTissueShapes();
  QuantifyTissueDensities();
  const auto quantify = [this](const LabelImage::Pointer& mask)
  {
    QuantifyLabelShapes(mask);
    QuantifyLabelDensities(mask);
  };
  for (const auto& makeMask : site.extraMasks)
  {
    quantify(makeMask());
  }
  quantify(MakeTotalAreaMask());
  AppendColumn(densityHeader, densityValues, "Elapsed_Time", SecondsSince(start));

  // The label image marks a finished analysis, so it must not follow a failed report.
  WriteReportLines();
  CheckReport(reportFile, reportPath);
  WriteImage(site.labelImage ? site.labelImage() : tissueLabels, outputBaseName + kLabelsSuffix);
  reportFile.close();
  CheckReport(reportFile, reportPath);
}

} // namespace shinlab
