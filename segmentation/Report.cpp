/*
 * Adds the columns that describe subject and scan, and writes the report as a line of titles above
 * a line of values. AddSubjectColumns has to run before the shapes are measured, as its columns
 * lead the same streams.
 */
#include "segmentation/Report.h"

#include "common/LegScanAnalysis.h"

#include <algorithm>
#include <iostream>

namespace shinlab
{
namespace
{

/// `text` with a blank for each character that would break the report's two lines.
std::string OnOneLine(std::string text)
{
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

} // namespace

void LegScanAnalysis::AddSubjectColumns()
{
  UseFixedNotation(std::cout);
  UseFixedNotation(subjectShapeValues);

  // Longer text is not cut: a 20-character value in a 16-character column moves the values after
  // it 4 places to the right.
  const auto append = [this](const char* title, const auto& value, int width = kSubjectColumnWidth)
  { AppendColumn(subjectShapeHeader, subjectShapeValues, title, value, width); };
  append("Subject_ID", OnOneLine(subjectId));
  append("Subject_#", subjectInfo.subjectNumber);
  append("Subject_Name", OnOneLine(subjectInfo.subjectName), kReportColumnWidth);
  append("Gender", subjectInfo.gender);
  append("Birthdate", subjectInfo.birthDate);
  append("Image_Origin", scanInfo.imageOrigin);
  append("Scan_Date", scanInfo.scanDate);
  append("Tibia_Site", kSiteNames.at(workflow));
}

void LegScanAnalysis::WriteReportLines()
{
  // Shapes precede densities in both lines, which keeps each value under its title.
  reportFile << subjectShapeHeader.str() << densityHeader.str() << std::endl;
  reportFile << subjectShapeValues.str() << densityValues.str() << std::endl;
}

} // namespace shinlab
