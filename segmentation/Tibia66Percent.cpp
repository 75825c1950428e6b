/*
 * Quantifies the 66% site, where fat is separated before the bone interior is labelled and one
 * bone is kept.
 */
#include "common/LegScanAnalysis.h"

namespace shinlab
{

void LegScanAnalysis::QuantifyTibia66Percent()
{
  Site site;
  site.siteTag = "_66pct";
  site.banner = "--------Quantification at 66% Tibia--------";
  site.steps = [&]
  {
    ClassifyTissuesByKmeans();
    SeparateFat();
    LabelBoneInterior();
    KeepLargestBoneComponent();
  };
  QuantifySite(site);
}

} // namespace shinlab
