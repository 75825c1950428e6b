/*
 * Defines the steps of the mid-thigh analysis, which works on one leg, and pastes the resulting
 * labels back into a full-size image.
 */
#include "common/LegScanAnalysis.h"

namespace shinlab
{

void LegScanAnalysis::QuantifyMidThigh()
{
  LabelImage::Pointer labelCanvas;

  Site site;
  site.siteTag = "_MidThigh";
  site.banner = "--------Quantification at middle thigh--------";
  site.steps = [&]
  {
    // Has to precede ExtractLeftLeg, which replaces inputImage with the crop, so that the canvas
    // keeps the full geometry.
    labelCanvas = CreateBlankLabelCanvas();
    const auto legComponents = ExtractLeftLeg();
    ClassifyTissuesByKmeans();
    SeparateFat();
    LabelBoneInterior();
    ReclassifyMuscleAndIntermuscularFat();
    AbsorbIntermuscularFatNextToSubcutaneousFat();
    ClearOtherLeg(legComponents);
  };
  site.labelImage = [&]
  {
    PasteLabelsIntoCanvas(labelCanvas);
    return labelCanvas;
  };
  QuantifySite(site);
}

} // namespace shinlab
