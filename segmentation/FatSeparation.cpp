/*
 * Splits fat into subcutaneous and intermuscular fat, either by connected components of the
 * k-means fat or by a geodesic contour grown from the eroded body. Both ways edit tissueLabels in
 * place and end in the same clean-up. An algorithm number that matches neither leaves the labels
 * untouched.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

#include <itkVotingBinaryIterativeHoleFillingImageFilter.h>

#include <iostream>

namespace shinlab
{
namespace
{

// The voting that fills holes in the subcutaneous fat.
constexpr itk::SizeValueType kVotingRadius = 5;
// ITK adds this to half the neighbourhood: a radius of 5 gives 11 x 11 = 121 pixels, so a
// background pixel is filled from 60 + 5 = 65 foreground neighbours on.
constexpr unsigned int kVotingMajority = 5;
constexpr unsigned int kVotingIterations = 5;

/// A mask of all that is not Air, less its outermost two pixels.
LabelImage::Pointer ErodedBodyMask(const LabelImage::Pointer& labels)
{
  return Erode(Threshold(labels, Fat, TotalArea), kForeground);
}

} // namespace

void LegScanAnalysis::SeparateFat()
{
  if (separationAlgorithm == KmeansComponents)
  {
    std::cout << "Using post-kmeans connected components for SAT/IMFAT separation." << std::endl;
    SeparateFatByKmeansComponents();
  }
  else if (separationAlgorithm == GeodesicContour)
  {
    std::cout << "Using GAC for SAT/IMFAT separation." << std::endl;
    SeparateFatByGeodesicContour();
  }
}

// Components are found in kmeansLabels but written to tissueLabels, so both images must share one
// grid. Wherever k-means saw fat, the previous tissue label is overwritten, whatever it was.
void LegScanAnalysis::SeparateFatByKmeansComponents()
{
  const auto ranks = RankedComponents(Threshold(kmeansLabels, Fat, Fat));
  ForEachPixel(tissueLabels,
               [&](Label& label, const Index& index)
               {
                 if (const Label rank = ranks->GetPixel(index); rank != 0)
                 {
                   label = rank == kLargestRank ? SubcutaneousFat : IntermuscularFat;
                 }
               });
  FinishFatSeparation();
}

void LegScanAnalysis::SeparateFatByGeodesicContour()
{
  const auto contour = SegmentWithLevelSetFromMask(ErodedBodyMask(tissueLabels), kMaskInsideValue);
  ForEachPixel(tissueLabels,
               [&](Label& label, const Index& index)
               {
                 const bool inside = contour->GetPixel(index) == kMaskInsideValue;
                 // Outside the contour, muscle becomes subcutaneous fat as well; inside, only Fat
                 // changes. Other labels stay as they are.
                 if (!inside && (label == Fat || label == Muscle))
                 {
                   label = SubcutaneousFat;
                 }
                 else if (inside && label == Fat)
                 {
                   label = IntermuscularFat;
                 }
               });
  FinishFatSeparation();
}

// The order matters: filling comes first so that the trimming also covers filled pixels, and
// merging comes last because both earlier steps look for SubcutaneousFat.
void LegScanAnalysis::FinishFatSeparation()
{
  FillSubcutaneousFatHoles();
  RemoveSubcutaneousFatRim();
  if (workflow == Tibia66Percent)
  {
    MergeSeparatedFatIntoFat();
  }
}

void LegScanAnalysis::FillSubcutaneousFatHoles()
{
  const auto voting = itk::VotingBinaryIterativeHoleFillingImageFilter<LabelImage>::New();
  voting->SetInput(Threshold(tissueLabels, SubcutaneousFat, SubcutaneousFat));
  voting->SetForegroundValue(kForeground);
  voting->SetBackgroundValue(0);
  voting->SetRadius({{kVotingRadius, kVotingRadius}});
  voting->SetMajorityThreshold(kVotingMajority);
  voting->SetMaximumNumberOfIterations(kVotingIterations);
  const auto filled = OutputOf(voting);
  // The old label is not consulted, so a filled pixel replaces whatever tissue or air was there.
  SetLabelWhere(tissueLabels, SubcutaneousFat,
                [&](Label, const Index& index) { return filled->GetPixel(index) == kForeground; });
}

void LegScanAnalysis::RemoveSubcutaneousFatRim()
{
  // The mask is taken anew after the filling, which may have turned air into fat and so moved the
  // body's edge.
  const auto body = ErodedBodyMask(tissueLabels);
  SetLabelWhere(tissueLabels, Air,
                [&](Label label, const Index& index)
                { return label == SubcutaneousFat && body->GetPixel(index) == 0; });
}

// Undoes the split for this workflow, but the filled holes and the trimmed rim remain.
void LegScanAnalysis::MergeSeparatedFatIntoFat()
{
  SetLabelWhere(tissueLabels, Fat,
                [](Label label, const Index&)
                { return label == SubcutaneousFat || label == IntermuscularFat; });
}

} // namespace shinlab
