/*
 * Tests single steps of the soft tissue analysis on label images drawn as text, one character per
 * pixel and a dot for air. The fat and muscle tests set tissueLabels, call one step and compare
 * the rows that result. The leg tests build a density image with SetSlice and let ExtractLeftLeg
 * find the objects; the last one follows the crop all the way back into a canvas of the full
 * slice.
 */
#include "tests/support/Results.h"

namespace shinlab::test
{
namespace
{

class SoftTissueSteps : public InEmptyFolder
{
protected:
  /// Makes the input a slice of air, with pixels of 100 mm^2 and muscle wherever `rows` is not 0.
  void SetSlice(const std::vector<std::string>& rows, double originX)
  {
    // The rows must be of equal length and there must be at least one, because the pixel count
    // below is taken from the first row.
    const auto drawing = Draw(rows);
    drawing->SetSpacing(10.0);
    drawing->SetOrigin(std::array{originX, 7.0}.data());
    analysis.inputImage = UniformDensity(drawing, 0);
    const Label* first = drawing->GetBufferPointer();
    std::transform(first, first + rows.size() * rows[0].size(),
                   analysis.inputImage->GetBufferPointer(),
                   [](Label label) { return label != 0 ? 50 : -1000; });
  }

  LegScanAnalysis analysis;
};

TEST_F(SoftTissueSteps, RimIsClearedNextToAirButNotAtTheImagesEdge)
{
  analysis.tissueLabels = Draw({".7777777", //
                                ".2877777", //
                                ".7777777"});

  analysis.RemoveSubcutaneousFatRim();

  // Two pixels of label 7 go beside the air on the left. Muscle and label 8 next to the same air
  // stay, and so does the fat at the right edge, where the image ends without air.
  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("...77777", //
                                                       ".2877777", //
                                                       "...77777"));
}

TEST_F(SoftTissueSteps, SmallHolesOfAnyTissueJoinTheSubcutaneousFat)
{
  analysis.tissueLabels = Draw({"7777777", //
                                "7.24877", //
                                "7777777"});
  analysis.FillSubcutaneousFatHoles();
  // The enclosed hole holds air, muscle, bone and intermuscular fat, and all four become label 7.
  EXPECT_THAT(Rows(analysis.tissueLabels), testing::Each("7777777"));
}

TEST_F(SoftTissueSteps, VotingClosesAGapOfFivePixelsButNotOfSix)
{
  // It takes 65 of the 120 neighbours: six columns of 11, which a gap of six never leaves.
  analysis.tissueLabels = Draw({"777777222227777777777222222777777"});
  analysis.FillSubcutaneousFatHoles();
  // The first pixel of the narrow gap sees five columns of fat on its left and one beyond the gap:
  // 6 x 11 = 66 votes. In the gap of six the far side is out of reach, which leaves 55.
  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("777777777777777777777222222777777"));
}

TEST_F(SoftTissueSteps, VotingGoesOnForFivePasses)
{
  // A lone column of fat is the sixth only for a pixel with five on its left: one pixel a pass.
  analysis.tissueLabels = Draw({"77777222227222227222222"});
  analysis.FillSubcutaneousFatHoles();
  // The fifth pass fills column 9, counted from 0. Column 11 would then see columns 6 to 10 and
  // 16, six in all, and would change in a sixth pass.
  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("77777777777222227222222"));
}

TEST_F(SoftTissueSteps, AbsorptionReachesTwoPixelsOnce)
{
  analysis.tissueLabels = Draw({"8882788888"});
  analysis.AbsorbIntermuscularFatNextToSubcutaneousFat();
  // Fat two pixels to the left of the 7 is reached across the muscle between them, which itself
  // stays. A second round would start from the new 7s and go further.
  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("8872777888"));
}

TEST_F(SoftTissueSteps, MuscleAndFatAreRedividedByDensityAlone)
{
  analysis.tissueLabels = Draw({"282828714"});
  analysis.inputImage = UniformDensity(analysis.tissueLabels, 900);
  // The divide starts at 15, between -20 and 50. It moves to 0, to -18.3 and to -41.25, so 10 and
  // then -10 change sides.
  const std::int16_t densities[] = {-120, -100, -10, 10, 40, 70};
  // The first six pixels get these densities; the last three keep 900 and must keep their labels,
  // as they are neither muscle nor intermuscular fat.
  std::copy(std::begin(densities), std::end(densities), analysis.inputImage->GetBufferPointer());

  const Console console = Capture([&] { analysis.ReclassifyMuscleAndIntermuscularFat(); });

  // The old labels alternate and have no influence. The final groups are -120 and -100 with mean
  // -110, and the other four with mean 110 / 4 = 27.5.
  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("882222714"));
  EXPECT_THAT(Lines(console.out), ElementsAre("cluster[0] ", "    estimated mean : -110",
                                              "cluster[1] ", "    estimated mean : 27.5"));
}

TEST_F(SoftTissueSteps, LegIsTheFirstLargeObjectAtTheLargestX)
{
  const struct
  {
    std::string why, upperRow, lowerRow;
    double originX;
    unsigned int legLabel;
  } cases[] = {
      {"larger x", "..111111.11111..", "................", 0, 2},
      {"500 mm^2 is a leg, 400 is not", "..11111..1111...", "................", 0, 1},
      {"a leg at negative x beats a speck", "..1..11111..1...", "................", -900, 2},
      {"only specks", "..1..11..111....", "................", 900, 1},
      {"equal x", "....11111.......", "...1111111......", 0, 1}};
  for (const auto& [why, upperRow, lowerRow, originX, legLabel] : cases)
  {
    // Rows of air keep the two drawn rows apart, so objects in them never join. Labels are
    // numbered from the top row down and from left to right.
    const std::string air(upperRow.size(), '.');
    SetSlice({air, air, upperRow, air, lowerRow, air, air}, originX);
    Capture([&] { analysis.ExtractLeftLeg(); });
    // An object of five pixels, 500 mm^2, qualifies as a leg. Without any, label 1 is the result
    // even if another speck lies at larger x. At equal x the first object wins, although the
    // second is larger.
    EXPECT_EQ(analysis.legLabel, legLabel) << why;
  }
}

TEST_F(SoftTissueSteps, CropGoesBackWhereItCameFromUnderAFlippedDirection)
{
  const std::string air(15, '.');
  SetSlice({air, air, air, "...222.222222..", "...22..222222..", air, air}, 123.4);
  auto direction = analysis.inputImage->GetDirection();
  // Now x falls as the column rises, so the object on the left of the drawing has the larger x and
  // is the leg.
  direction(0, 0) = -1;
  analysis.inputImage->SetDirection(direction);

  // Taken before the leg is cropped, so it has the size and position of the whole slice.
  const auto canvas = analysis.CreateBlankLabelCanvas();
  LabelImage::Pointer components;
  const Console console = Capture([&] { components = analysis.ExtractLeftLeg(); });
  // Labels of the crop's size, muscle throughout: whatever is air in the final rows was cleared on
  // the way.
  analysis.tissueLabels = analysis.CreateBlankLabelCanvas();
  analysis.tissueLabels->FillBuffer(Muscle);
  analysis.ClearOtherLeg(components);
  analysis.PasteLabelsIntoCanvas(canvas);

  // Column c lies at x = 123.4 - 10 (c - 5), and row r at y = 7 + 10 (r - 5).
  EXPECT_THAT(console.out, StartsWith("Tissue label\tArea (mm^2)\tCentroid coordinates\n"
                                      "1\t500\t[135.4, -9]\n"
                                      "2\t1200\t[78.4, -8]\n"
                                      "Left leg is object with label: 1\n"
                                      "Corresponding bounding box is: ImageRegion ("));
  // The leg covers the indices -2 to 0 by -2 to -1, and a margin of two pixels gives the start -4
  // and the size 7 x 6. The crop ends at column 7, where the other object begins, so ClearOtherLeg
  // has something to remove.
  EXPECT_THAT(console.out, EndsWith("  Index: [-4, -4]\n  Size: [7, 6]\n\n"));
  EXPECT_THAT(Rows(canvas),
              ElementsAre(air, air, air, "...222.........", "...22..........", air, air));
  EXPECT_EQ(canvas->GetDirection(), direction);
}

} // namespace
} // namespace shinlab::test
