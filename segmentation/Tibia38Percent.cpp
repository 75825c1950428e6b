/*
 * Quantifies the 38% site by passing QuantifySite steps that classify the tissues, find the bone
 * interior and reduce the labels to one bone.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

namespace shinlab
{
namespace
{

void KeepOnlyBone(LabelImage* labels)
{
  SetLabelWhere(labels, Air,
                [](Label label, const Index&)
                { return label != CorticalBone && label != BoneInterior; });
}

} // namespace

void LegScanAnalysis::QuantifyTibia38Percent()
{
  Site site;
  site.siteTag = "_38pct";
  site.banner = "--------Quantification at 38% Tibia--------";
  site.steps = [&]
  {
    ClassifyTissuesByKmeans();
    LabelBoneInterior();
    KeepLargestBoneComponent();
    // Comes last because LabelBoneInterior and KeepLargestBoneComponent leave other tissues
    // labelled.
    KeepOnlyBone(tissueLabels);
  };
  QuantifySite(site);
}

} // namespace shinlab
