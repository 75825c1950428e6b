/*
 * Marks the deepest share of the Bone4Percent pixels in a mask of their own, and merges two label
 * images into one by taking the higher label at each pixel. Depth is measured from the border of
 * all labelled tissue, as every non-zero pixel of tissueLabels counts for the distance.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

#include <algorithm>
#include <iostream>

namespace shinlab
{
namespace
{

float FractionOf(int level)
{
  switch (level)
  {
  case BoneInner50:
    return 0.5F;
  case BoneInner10:
    return 0.1F;
  default:
    std::cerr << "Unexpected fraction level" << std::endl;
    return 0;
  }
}

} // namespace

LabelImage::Pointer LegScanAnalysis::LabelInnerBoneFraction(int level) const
{
  const auto distance = SignedDistance(tissueLabels);
  std::vector<Index> pixels = IndicesOf(tissueLabels, Bone4Percent);
  // Equally deep pixels keep their raster order, so the cut falls alike on every platform.
  std::stable_sort(pixels.begin(), pixels.end(),
                   [&](const Index& a, const Index& b)
                   { return distance->GetPixel(a) < distance->GetPixel(b); });
  // Distances are negative inside, so the deepest pixels come first and survive the cut. The count
  // is truncated: at 0.1, 1005 pixels leave 100 and 9 leave none.
  pixels.resize(static_cast<std::size_t>(static_cast<float>(pixels.size()) * FractionOf(level)));

  const auto mask = BlankImage(tissueLabels);
  for (const Index& index : pixels)
  {
    mask->SetPixel(index, static_cast<Label>(level));
  }
  return mask;
}

LabelImage::Pointer LegScanAnalysis::MergeLabelsByMaximum(const LabelImage::Pointer& a,
                                                          const LabelImage::Pointer& b) const
{
  const auto merged = BlankImage(tissueLabels);
  ForEachPixel(merged, [&](Label& label, const Index& index)
               { label = std::max(a->GetPixel(index), b->GetPixel(index)); });
  return merged;
}

} // namespace shinlab
