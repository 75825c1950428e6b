/*
 * Exercises single segmentation steps on tiny label images instead of whole analyses. Draw turns
 * rows of characters into an image, a step of LegScanAnalysis changes or returns labels, and Rows
 * turns the result back into text for comparison. The steps work on the public fields kmeansLabels
 * and tissueLabels, so a test must fill those its step reads before calling it. Drawn images start
 * at index -5 in both directions.
 */
#include "segmentation/ImageOperations.h"
#include "tests/support/Results.h"

namespace shinlab::test
{
namespace
{

class BoneSteps : public testing::Test
{
protected:
  LegScanAnalysis analysis;
};

TEST_F(BoneSteps, InteriorLeaksThroughAGapButNotThroughACorner)
{
  // The left ring opens only diagonally, at its lower right corner, so its inside becomes 6. The
  // right ring lacks a cortex pixel in its bottom row, which joins its inside to the outside and
  // leaves it unlabelled.
  const std::vector<std::string> classes = {".............", //
                                            ".4444..4444..", //
                                            ".42.4..4224..", //
                                            ".444...4424..", //
                                            "............."};
  analysis.kmeansLabels = Draw(classes);
  analysis.tissueLabels = Draw(classes);

  analysis.LabelBoneInterior();

  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre(".............", //
                                                       ".4444..4444..", //
                                                       ".4664..4224..", //
                                                       ".444...4424..", //
                                                       "............."));
}

TEST_F(BoneSteps, InteriorFollowsTheClassesEvenWhereFatTookCortex)
{
  // The ring of 4s is whole in the classes but broken by a 7 in the tissue labels. The centre
  // still becomes 6, and the 7 on the ring stays because its class is cortex.
  analysis.kmeansLabels = Draw({"444", "414", "444"});
  analysis.tissueLabels = Draw({"474", "474", "444"});
  analysis.LabelBoneInterior();
  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("474", "464", "444"));
}

TEST_F(BoneSteps, DistanceIsInSquareMillimetres)
{
  const auto mask = Draw({"1111111...", "1111111..."});
  mask->SetSpacing(0.5);
  // Indices -2 and 4 both lie three columns from the border: 3 * 0.5 = 1.5 mm, squared 2.25, and
  // negative inside the object.
  const auto distance = SignedDistance(mask);
  // The border is the last column of the object, at index 1.
  EXPECT_EQ(distance->GetPixel({{-2, -5}}), -2.25);
  EXPECT_EQ(distance->GetPixel({{4, -5}}), 2.25);
}

TEST_F(BoneSteps, LargestBoneCountsItsInteriorAndWhatTouchesAtACorner)
{
  // The right bone has 10 pixels, counting its 6s and the 4 that touches it at a corner, against 9
  // on the left. Counting cortex alone, the left would win by 8 to 3.
  analysis.tissueLabels = Draw({"4442.4661", //
                                "464...666", //
                                "444.2.664", //
                                ".....4..."});

  analysis.KeepLargestBoneComponent();

  EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre("...2.4661", //
                                                       "......666", //
                                                       "....2.664", //
                                                       ".....4..."));
}

TEST_F(BoneSteps, InnerFractionsAreTheDeepestPixelsWithTiesInRasterOrder)
{
  // 25 pixels: the middle one, the 8 around it, and 3 of the 16 on the border make up the half.
  analysis.tissueLabels = Draw({".......", //
                                ".99999.", //
                                ".99999.", //
                                ".99999.", //
                                ".99999.", //
                                ".99999.", //
                                "......."});

  const auto half = analysis.LabelInnerBoneFraction(BoneInner50);
  // 25 / 10 truncates to 2, which takes the centre and the first of the 8 pixels around it.
  const auto tenth = analysis.LabelInnerBoneFraction(BoneInner10);

  const auto merged = analysis.MergeLabelsByMaximum(
      tenth, analysis.MergeLabelsByMaximum(analysis.tissueLabels, half));
  EXPECT_THAT(Rows(merged), ElementsAre(".......", //
                                        ".AAA99.", //
                                        ".9BAA9.", //
                                        ".9ABA9.", //
                                        ".9AAA9.", //
                                        ".99999.", //
                                        "......."));
}

TEST_F(BoneSteps, UnknownFractionLevelLabelsNothing)
{
  // A level that is neither fraction yields an all-Air image and a message, not an exception.
  analysis.tissueLabels = Draw({"....", ".99.", "...."});
  const Console console = Capture(
      [&] { EXPECT_THAT(Rows(analysis.LabelInnerBoneFraction(12)), testing::Each("....")); });
  EXPECT_EQ(console.err, "Unexpected fraction level\n");
}

// At speed 1 and spacing 1 the four direct neighbours of the seed are reached at time 1 and belong
// to the region, while the diagonal ones are reached later and stay out.
TEST_F(BoneSteps, FrontIncludesThePixelsReachedExactlyAtTheStopTime)
{
  const auto speed = FloatImage::New();
  speed->SetRegions(FloatImage::RegionType({{-5, -5}}, {{5, 3}}));
  speed->Allocate();
  speed->FillBuffer(1);

  Capture(
      [&]
      {
        EXPECT_THAT(Rows(analysis.GrowFastMarchingRegion(speed, {{-4, -4}}, 1)),
                    ElementsAre(".F...", //
                                "FFF..", //
                                ".F..."));
      });
}

} // namespace
} // namespace shinlab::test
