/*
 * Derives the total area and the bone interior from kmeansLabels, and clears the smaller bone
 * objects from tissueLabels.
 */
#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "segmentation/ImageOperations.h"

namespace shinlab
{

LabelImage::Pointer LegScanAnalysis::MakeTotalAreaMask() const
{
  const auto mask = BlankImage(kmeansLabels);
  SetLabelWhere(mask, TotalArea,
                [&](Label, const Index& index) { return kmeansLabels->GetPixel(index) != Air; });
  WriteImage(mask, outputFolder + subjectId + "_FB_Mask.nii");
  return mask;
}

void LegScanAnalysis::LabelBoneInterior()
{
  const auto cortex = Threshold(kmeansLabels, CorticalBone, CorticalBone);
  const auto filled = FillHoles(cortex);
  // Only enclosed pixels are in the filled mask but not in the cortex. A cortex with a gap that
  // edge-adjacent steps can pass encloses nothing.
  SetLabelWhere(tissueLabels, BoneInterior,
                [&](Label, const Index& index)
                { return filled->GetPixel(index) != 0 && cortex->GetPixel(index) == 0; });
}

void LegScanAnalysis::KeepLargestBoneComponent()
{
  const auto ranks = RankedComponents(Threshold(tissueLabels, CorticalBone, BoneInterior));
  // Rank 0 is the background and rank 1 the largest object, so both stay as they are.
  SetLabelWhere(tissueLabels, Air,
                [&](Label, const Index& index) { return ranks->GetPixel(index) > kLargestRank; });
}

} // namespace shinlab
