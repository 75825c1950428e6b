/*
 * Turns a label image into report columns and console rows. One ITK filter measures the shape of
 * each label and another its densities; the results go to separate pairs of header and value
 * streams, which the report joins later. Title and value are appended together, so both lines keep
 * the same columns. The last two methods apply this to tissueLabels, and other masks can be passed
 * in directly.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"
#include "segmentation/Report.h"

#include <itkLabelImageToShapeLabelMapFilter.h>
#include <itkLabelImageToStatisticsLabelMapFilter.h>

#include <iostream>

namespace shinlab
{
namespace
{

using ShapeMap = itk::LabelMap<itk::ShapeLabelObject<unsigned long, 2>>;
using StatisticsMap = itk::LabelMap<itk::StatisticsLabelObject<unsigned long, 2>>;

/// How a tissue's row of a console table begins.
std::string RowTitle(unsigned long label)
{
  // The lookup throws for a label without an entry in kTissueNames, so every label value that a
  // measured mask uses needs a name there.
  return std::to_string(label) + " [" + kTissueNames.at(label) + "]";
}

/// The header text of one of a tissue's report columns.
std::string ColumnTitle(unsigned long label, const char* tag)
{
  return std::to_string(label) + "-" + kTissueNames.at(label) + tag;
}

} // namespace

void LegScanAnalysis::QuantifyLabelShapes(const LabelImage::Pointer& labels)
{
  const auto filter = itk::LabelImageToShapeLabelMapFilter<LabelImage, ShapeMap>::New();
  filter->SetInput(labels);
  // Pixels labelled Air form no object and get no columns.
  filter->SetBackgroundValue(Air);
  const auto tissues = OutputOf(filter);

  UseFixedNotation(std::cout);
  UseFixedNotation(subjectShapeValues);
  std::cout << "Tissue type\t\tArea (mm^2)\tCentroid coordinates" << std::endl;
  // Only labels that occur in the image have an object, in ascending order. A tissue that is
  // absent gets no columns, so the number of columns can differ between reports.
  for (const auto& tissue : tissues->GetLabelObjects())
  {
    const auto label = tissue->GetLabel();
    const auto centroid = tissue->GetCentroid();
    std::cout << RowTitle(label) << "\t\t" << tissue->GetPhysicalSize() << "\t\t[" << centroid[0]
              << ", " << centroid[1] << "]" << std::endl;

    const auto append = [&](const char* tag, double value)
    { AppendColumn(subjectShapeHeader, subjectShapeValues, ColumnTitle(label, tag), value); };
    append("[Area(mm^2)]", tissue->GetPhysicalSize());
    append("[Princ.Mom.1]", tissue->GetPrincipalMoments()[0]);
    append("[Princ.Mom.2]", tissue->GetPrincipalMoments()[1]);
    append("[Eq.Radius]", tissue->GetEquivalentSphericalRadius());
  }
}

void LegScanAnalysis::QuantifyLabelDensities(const LabelImage::Pointer& labels)
{
  const auto filter =
      itk::LabelImageToStatisticsLabelMapFilter<LabelImage, DensityImage, StatisticsMap>::New();
  filter->SetInput(labels);
  // The densities are those of inputImage, not of its smoothed version. The labels need the same
  // geometry, which is why they have to be made after any cropping of inputImage.
  filter->SetFeatureImage(inputImage);
  filter->SetBackgroundValue(Air);
  const auto tissues = OutputOf(filter);

  std::cout << "Tissue type\t\tDensity mean\tDensity std.dev." << std::endl;
  UseFixedNotation(std::cout);
  UseFixedNotation(densityValues);
  for (const auto& tissue : tissues->GetLabelObjects())
  {
    const auto label = tissue->GetLabel();
    const double mean = tissue->GetMean();
    const double deviation = tissue->GetStandardDeviation();
    std::cout << RowTitle(label) << "\t\t" << mean << "\t\t" << deviation << std::endl;

    AppendColumn(densityHeader, densityValues, ColumnTitle(label, "[Den.M.]"), mean);
    AppendColumn(densityHeader, densityValues, ColumnTitle(label, "[Den.SD.]"), deviation);
  }
}

void LegScanAnalysis::QuantifyTissueShapes()
{
  QuantifyLabelShapes(tissueLabels);
}

void LegScanAnalysis::QuantifyTissueDensities()
{
  QuantifyLabelDensities(tissueLabels);
}

} // namespace shinlab
