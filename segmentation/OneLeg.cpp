#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "segmentation/ImageOperations.h"

#include <itkExtractImageFilter.h>
#include <itkLabelImageToShapeLabelMapFilter.h>

#include <algorithm>
#include <iostream>
#include <limits>

namespace shinlab
{
namespace
{

using Object = itk::ShapeLabelObject<std::uint32_t, 2>;
using ObjectMap = itk::LabelMap<Object>;

/// The smallest object that is taken for a leg, in mm^2.
constexpr double kMinimumLegArea = 500.0;

/// Pixels kept on every side of the leg.
constexpr itk::OffsetValueType kLegCropMargin = 2;

/// The higher, the further towards the subject's left. Specks tie, below every leg.
float Score(const Object& object)
{
  return object.GetPhysicalSize() < kMinimumLegArea ? -std::numeric_limits<float>::infinity()
                                                    : static_cast<float>(object.GetCentroid()[0]);
}

/// Lists the objects on the console and returns the first with the highest Score.
Object::Pointer ChooseLeg(const LabelImage* components)
{
  const auto filter = itk::LabelImageToShapeLabelMapFilter<LabelImage, ObjectMap>::New();
  filter->SetInput(components);
  filter->SetBackgroundValue(0);
  const auto objects = OutputOf(filter);

  std::cout << "Tissue label\tArea (mm^2)\tCentroid coordinates" << std::endl;
  std::vector<float> scores;
  for (const auto& object : objects->GetLabelObjects())
  {
    const auto centroid = object->GetCentroid();
    std::cout << object->GetLabel() << "\t" << object->GetPhysicalSize() << "\t[" << centroid[0]
              << ", " << centroid[1] << "]" << std::endl;
    scores.push_back(Score(*object));
  }
  // Without any object, this lookup raises the exception that ends the analysis.
  return objects->GetNthLabelObject(std::max_element(scores.begin(), scores.end()) -
                                    scores.begin());
}

/// Calls `visit(sourceLabel, targetLabel)` for every source pixel that lies, in physical space, on
/// a pixel of the target; it may assign to the target's label.
template <typename Visit>
void ForEachOverlappingPixel(LabelImage* source, LabelImage* target, Visit visit)
{
  ForEachPixel(source,
               [&](Label label, const Index& index)
               {
                 LabelImage::PointType point;
                 source->TransformIndexToPhysicalPoint(index, point);
                 Index targetIndex;
                 if (target->TransformPhysicalPointToIndex(point, targetIndex))
                 {
                   visit(label, target->GetPixel(targetIndex));
                 }
               });
}

} // namespace

LabelImage::Pointer LegScanAnalysis::ExtractLeftLeg()
{
  using Pixel = DensityImage::PixelType;
  const auto legComponents =
      Components(Threshold(inputImage, static_cast<Pixel>(legThreshold),
                           std::numeric_limits<Pixel>::max(), kMaskInsideValue));
  const auto leg = ChooseLeg(legComponents);
  legLabel = leg->GetLabel();

  auto cropRegion = leg->GetBoundingBox();
  cropRegion.PadByRadius(kLegCropMargin);
  std::cout << "Left leg is object with label: " << legLabel << std::endl;
  std::cout << "Corresponding bounding box is: ";
  cropRegion.Print(std::cout);
  std::cout << std::endl;

  const auto crop = itk::ExtractImageFilter<DensityImage, DensityImage>::New();
  crop->SetExtractionRegion(cropRegion);
  crop->SetInput(inputImage);
  crop->SetDirectionCollapseToIdentity();
  inputImage = OutputOf(crop);
  WriteImage(inputImage, outputFolder + "OneLeg.nii");
  return legComponents;
}

void LegScanAnalysis::ClearOtherLeg(const LabelImage::Pointer& legComponents)
{
  ForEachOverlappingPixel(legComponents, tissueLabels,
                          [&](Label component, Label& tissue)
                          {
                            if (component != legLabel)
                            {
                              tissue = Air;
                            }
                          });
}

LabelImage::Pointer LegScanAnalysis::CreateBlankLabelCanvas() const
{
  return BlankImage(inputImage);
}

void LegScanAnalysis::PasteLabelsIntoCanvas(const LabelImage::Pointer& labelCanvas) const
{
  ForEachOverlappingPixel(tissueLabels, labelCanvas,
                          [](Label tissue, Label& canvas) { canvas = tissue; });
}

} // namespace shinlab
