#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

#include <algorithm>

namespace shinlab
{
namespace
{

/// Bone4Percent on the largest bone object and all that it encloses, and Air elsewhere.
LabelImage::Pointer LargestFilledBone(const LabelImage::Pointer& kmeansLabels)
{
  const auto ranks = RankedComponents(Threshold(kmeansLabels, TrabecularBone, HighCorticalBone));
  return FillHoles(Threshold(ranks, kLargestRank, kLargestRank, Bone4Percent));
}

/// The middle value, or the mean of the two middle values truncated toward zero.
itk::IndexValueType MedianOf(std::vector<itk::IndexValueType> values)
{
  const auto middle = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1)
  {
    return *middle;
  }
  return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

/// The median column and the median row of the Bone4Percent pixels; with none, an ITK exception.
Index MedianSeed(LabelImage* labels)
{
  std::vector<itk::IndexValueType> columns;
  std::vector<itk::IndexValueType> rows;
  for (const Index& index : IndicesOf(labels, Bone4Percent))
  {
    columns.push_back(index[0]);
    rows.push_back(index[1]);
  }
  if (columns.empty())
  {
    throw itk::ExceptionObject(__FILE__, __LINE__, "No bone found in the slice.", ITK_LOCATION);
  }
  return {{MedianOf(std::move(columns)), MedianOf(std::move(rows))}};
}

} // namespace

void LegScanAnalysis::QuantifyTibia4Percent()
{
  LabelImage::Pointer inner50;
  LabelImage::Pointer inner10;

  Site site;
  site.siteTag = "_4pct";
  site.banner = "--------Quantification at 4% Tibia--------";
  site.steps = [&]
  {
    ClassifyTissuesByKmeans();
    tissueLabels = LargestFilledBone(kmeansLabels);
    tissueLabels = SegmentWithLevelSetFromSeed(MedianSeed(tissueLabels), Bone4Percent);
  };
  site.extraMasks = {[&] { return inner50 = LabelInnerBoneFraction(BoneInner50); },
                     [&] { return inner10 = LabelInnerBoneFraction(BoneInner10); }};
  site.labelImage = [&]
  { return MergeLabelsByMaximum(inner10, MergeLabelsByMaximum(tissueLabels, inner50)); };
  QuantifySite(site);
}

} // namespace shinlab
