/*
 * Runs complete analyses of the 38% and 4% tibia sites and checks the label images, reports,
 * console output and failures. A test writes leg.raw into its own folder, either from a phantom
 * made of discs or from a small hand-drawn slice, calls Analyse and reads back what was written.
 * Expected areas come from the geometry of the discs, with a tolerance of a rim along the edge,
 * while pixel counts are compared exactly. Parameters reach the analysis as one string of names
 * and values.
 */
#include "tests/support/RawScanWriter.h"
#include "tests/support/Results.h"

#include <cmath>

namespace shinlab::test
{
namespace
{

using namespace lower_leg;
using testing::IsSupersetOf;
using testing::Key;
using BoneSites = InEmptyFolder;

constexpr int kSize = 220;
constexpr double kPixelSize = 0.5;
constexpr double kPixelArea = kPixelSize * kPixelSize;

TEST_F(BoneSites, Tibia38MeasuresTheTibiaAlone)
{
  WriteFile("leg.raw", Shaft().RawFile(kSize, kPixelSize));

  const Console console = Analyse("leg.raw", Tibia38Percent);

  ASSERT_EQ(console.err, "");
  EXPECT_THAT(console.out, HasSubstr("\n--------Quantification at 38% Tibia--------\n"));
  EXPECT_THAT(FilesIn("."), ElementsAre("Kmeans_output.nii", "leg.raw", "leg.raw.Input.nii",
                                        "leg.raw_38pct.Labels.nii",
                                        "leg.raw_38pct.Quantification.txt", "leg.raw_FB_Mask.nii"));
  EXPECT_THAT(Histogram(ReadImage("Kmeans_output.nii")),
              ElementsAre(Key(Air), Key(Fat), Key(Muscle), Key(CorticalBone)));

  const auto labels = ReadImage("leg.raw_38pct.Labels.nii");
  const auto counts = Histogram(labels);
  ASSERT_THAT(counts, ElementsAre(Key(Air), Key(CorticalBone), Key(BoneInterior)));
  EXPECT_EQ(PixelAt(labels, kTibia.x, kTibia.y), BoneInterior);
  EXPECT_EQ(PixelAt(labels, kTibia.x + 10, kTibia.y), CorticalBone);
  EXPECT_EQ(PixelAt(labels, kFibula.x, kFibula.y), Air);
  // The fibula is bone too, so Air at its centre and 4.5 away from it shows that the smaller bone
  // was dropped.
  EXPECT_EQ(PixelAt(labels, kFibula.x + 4.5, kFibula.y), Air);

  const Report report("leg.raw_38pct.Quantification.txt");
  report.ExpectTissues({"4-COR_BO", "6-BO_INT", "12-TOT_AR"});
  EXPECT_EQ(report.Text("Tibia_Site"), "38_PCT");
  // A pixel covers 0.5 * 0.5 = 0.25, and a count times 0.25 is exact in binary, so equality holds
  // without a tolerance.
  EXPECT_EQ(report.Area("4-COR_BO"), counts.at(CorticalBone) * kPixelArea);
  // Blurred edges count as cortex: up to a pixel on each side of the ring.
  const double ring = kTibia.Area() - kTibiaMarrow.Area();
  EXPECT_GT(report.Area("4-COR_BO"), ring);
  EXPECT_LT(report.Area("4-COR_BO"),
            ring + Rim(kTibia, kPixelSize) + Rim(kTibiaMarrow, kPixelSize));
  EXPECT_NEAR(report.Area("6-BO_INT"), kTibiaMarrow.Area(), Rim(kTibiaMarrow, kPixelSize));
  EXPECT_NEAR(report.Area("12-TOT_AR"), kFat.Area(), Rim(kFat, kPixelSize / 2));
  // The blur spreads the ring's density over more pixels, so the expected mean is diluted by the
  // true ring area over the measured one.
  EXPECT_NEAR(report.Density("4-COR_BO"), kTibia.density * ring / report.Area("4-COR_BO"), 30);
  // The marrow's outermost pixels get about a quarter of the cortex's density from the blur.
  EXPECT_NEAR(report.Density("6-BO_INT"), kTibiaMarrow.density,
              kTibia.density / 4 * Rim(kTibiaMarrow, kPixelSize) / kTibiaMarrow.Area());
}

TEST_F(BoneSites, Tibia4MeasuresTheBoneAndItsNestedFractions)
{
  WriteFile("leg.raw", Distal().RawFile(kSize, kPixelSize));

  ASSERT_EQ(Analyse("leg.raw", Tibia4Percent).err, "");

  EXPECT_THAT(Histogram(ReadImage("Kmeans_output.nii")),
              IsSupersetOf({Key(TrabecularBone), Key(HighCorticalBone)}));
  const auto labels = ReadImage("leg.raw_4pct.Labels.nii");
  const auto counts = Histogram(labels);
  ASSERT_THAT(counts, ElementsAre(Key(Air), Key(Bone4Percent), Key(BoneInner50), Key(BoneInner10)));
  EXPECT_EQ(PixelAt(labels, kDistalTibia.x, kDistalTibia.y), BoneInner10);
  EXPECT_EQ(PixelAt(labels, kDistalTibia.x, kDistalTibia.y + 9), BoneInner50);
  EXPECT_EQ(PixelAt(labels, kDistalTibia.x, kDistalTibia.y + 15), Bone4Percent);
  EXPECT_EQ(PixelAt(labels, kDistalFibula.x, kDistalFibula.y), Air);

  const int tenth = counts.at(BoneInner10);
  // A pixel carries just its innermost label, so the half is the sum of two counts. Both fractions
  // truncate: a whole of 1009 pixels would give 504 and 100.
  const int half = tenth + counts.at(BoneInner50);
  const int whole = half + counts.at(Bone4Percent);
  EXPECT_EQ(half, whole / 2);
  EXPECT_EQ(tenth, whole / 10);

  const Report report("leg.raw_4pct.Quantification.txt");
  report.ExpectTissues({"9-BO_4%", "10-BO_4%50%", "11-BO_4%10%", "12-TOT_AR"});
  EXPECT_EQ(report.Text("Tibia_Site"), "4_PCT");
  EXPECT_EQ(report.Area("9-BO_4%"), whole * kPixelArea);
  EXPECT_EQ(report.Area("10-BO_4%50%"), half * kPixelArea);
  EXPECT_EQ(report.Area("11-BO_4%10%"), tenth * kPixelArea);
  // The contour comes from the inside and stops at the shell's inner edge.
  EXPECT_NEAR(report.Area("9-BO_4%"), kDistalTibiaCore.Area(),
              Rim(kDistalTibiaCore, 2 * kPixelSize));
  EXPECT_NEAR(report.Density("10-BO_4%50%"), kDistalTibiaCore.density, 2);
  EXPECT_NEAR(report.Density("11-BO_4%10%"), kDistalTibiaCore.density, 2);
}

TEST_F(BoneSites, CoarseTrabeculaeDoNotStopTheContourShortOfTheShell)
{
  // Until the diffusion has flattened them, their edges are steep enough to hold the contour.
  const Disc& core = kDistalTibiaCore;
  Phantom phantom = Distal();
  // Steps of 2.5 are exact in binary, so both loops do reach 15 and visit 13 positions each.
  for (double y = -15; y <= 15; y += 2.5)
  {
    for (double x = -15; x <= 15; x += 2.5)
    {
      // Cuts the corners off the square grid: (15, 5) is 15.8 from the centre and stays, (12.5,
      // 10) is just over 16 and goes.
      if (std::hypot(x, y) < 16)
      {
        phantom.discs.push_back({core.x + x, core.y + y, 0.75, core.density + 250});
      }
    }
  }
  WriteFile("leg.raw", phantom.RawFile(kSize, kPixelSize));

  ASSERT_EQ(Analyse("leg.raw", Tibia4Percent).err, "");

  EXPECT_NEAR(Report("leg.raw_4pct.Quantification.txt").Area("9-BO_4%"), core.Area(),
              Rim(core, 2 * kPixelSize));
}

TEST_F(BoneSites, SeedIsTheMedianOfTheLargestBoneWithItsCavity)
{
  const struct
  {
    std::string why;
    std::vector<std::string> rows;
    long column, row;
  } cases[] = {
      {"odd count, beside a speck", {"#####...", "#.......", "#......#"}, 1, 0},
      {"even count: columns 1 and 2 give 1", {"####....", "........", "........"}, 1, 0},
      {"without the cavity, column 5", {"#####.......", "#...########", "#####.######"}, 4, 1}};
  // In the third case the filled bone has 28 pixels. Columns 0 to 4 hold three each, 15 in all, so
  // the 14th and 15th sorted values are both 4; the rows hold 5, 12 and 11 pixels, which gives row
  // 1. Without the three cavity pixels the 13th of 25 values would be column 5.
  for (const auto& [why, rows, column, row] : cases)
  {
    RawScan scan;
    scan.slice = {static_cast<int>(rows[0].size()), 3, 1, {}};
    for (const char pixel : rows[0] + rows[1] + rows[2])
    {
      scan.slice.values.push_back(pixel == '#' ? 600 : 0);
    }
    WriteFile("leg.raw", scan.Bytes());

    // A front and a contour that may not move leave just the seed.
    Analyse("leg.raw", Tibia4Percent,
            "MedianFilterRadius 0 FastMarchingStoppingTime 0 LevelsetMaximumIterations 0");

    const auto labels = ReadImage("leg.raw_4pct.Labels.nii");
    EXPECT_THAT(Histogram(labels), testing::Contains(testing::Pair(Bone4Percent, 1))) << why;
    // The label image has a margin of 5 pixels before the slice in both directions, so slice
    // column 4 is found at index 9.
    EXPECT_EQ(labels->GetPixel({{5 + column, 5 + row}}), Bone4Percent) << why;
  }
}

TEST_F(BoneSites, EveryTuningParameterChangesTheResult)
{
  // Half the pixels at twice the size cover the same field with a quarter of the work.
  WriteFile("leg.raw", Distal().RawFile(kSize / 2, 2 * kPixelSize));
  const auto run = [](const std::string& parameter)
  {
    // The parameter under test comes after the 40 iterations and has to override them when it sets
    // LevelsetMaximumIterations itself.
    Analyse("leg.raw", Tibia4Percent, "LevelsetMaximumIterations 40 " + parameter);
    // Joining both images lets a change in either one count.
    return ReadFile("Kmeans_output.nii") + ReadFile("leg.raw_4pct.Labels.nii");
  };
  const std::string baseline = run("");
  for (const char* parameter :
       {"MedianFilterRadius 1", "SmoothingSigma 5", "LevelSetSigmoidBeta 2",
        "SigmoidBetaAlphaRatio 0.5", "FastMarchingStoppingTime 2",
        "LevelSetPropagationScalingFactor -1", "LevelSetCurvatureScalingFactor 9",
        "LevelSetAdvectionScalingFactor 50", "LevelsetMaximumIterations 1",
        "LevelsetMaximumRMSError 1"})
  {
    // EXPECT_NE would print the bytes of both images on failure; this prints the parameter alone.
    EXPECT_TRUE(run(parameter) != baseline) << parameter;
  }
}

// The number format of the console stream outlives an analysis. The first run starts in the
// default notation and shows 0.0015 in full; the second starts with three fixed decimals and shows
// 0.002 for the same value.
TEST_F(BoneSites, ConsoleStaysInFixedNotationForLaterAnalyses)
{
  WriteFile("leg.raw", Distal().RawFile(kSize / 2, 2 * kPixelSize));

  const auto first = Lines(Analyse("leg.raw", Tibia4Percent, "SmoothingSigma 0.5").out);
  const auto second = Lines(Analyse("leg.raw", Tibia4Percent, "SmoothingSigma 0.5").out);

  // There are 18 lines of progress followed by 16 of results, and the 19th, checked below, is the
  // heading of the results.
  ASSERT_EQ(first.size(), 18U + 4 * 4);
  EXPECT_THAT(
      std::vector(first.begin(), first.begin() + 19),
      ElementsAre("SmoothingSigma:0.5", "Subject ID: leg.raw", "Header info\t5\t1609",
                  "Header info\t1069\t12.5", "--------Quantification at 4% Tibia--------",
                  "Median filtering completed.", "K-means clustering, done",
                  "Final means are: ", testing::MatchesRegex(R"(\[([-.0-9]+, ){5}[-.0-9]+\])"),
                  "Non-linear diffusion filtering completed.", "FM stop time: 10",
                  "FM-based ROI generation.", "Geodesic active contours.",
                  "Propagation factor = 0.5, Curvature factor = 0.1, Advection factor = 1.5",
                  "Level set segmentation completed.",
                  "Max. no. iterations: 250,Max. RMS error: 0.0015",
                  testing::MatchesRegex("# of iterations: [0-9]+,RMS change: [-e.0-9]+"),
                  "Level set-based segmentation, done.",
                  "Tissue type\t\tArea (mm^2)\tCentroid coordinates"));
  EXPECT_THAT(second, IsSupersetOf({"SmoothingSigma:0.500", "Header info\t1069\t12.500",
                                    "FM stop time: 10.000",
                                    "Max. no. iterations: 250,Max. RMS error: 0.002"}));
}

TEST_F(BoneSites, SliceWithoutBoneHasNoBoneColumnsAt38AndFailsAt4)
{
  WriteFile("leg.raw", Phantom{kAir, {kFat, kMuscle}}.RawFile(kSize / 2, 2 * kPixelSize));

  EXPECT_EQ(Analyse("leg.raw", Tibia38Percent).err, "");
  Report("leg.raw_38pct.Quantification.txt").ExpectTissues({"12-TOT_AR"});

  const Console console = Analyse("leg.raw", Tibia4Percent);
  ExpectSiteFailure(console, "No bone found in the slice.", "leg.raw_4pct");
  // MedianSeed throws before SegmentWithLevelSetFromSeed is called, so the diffusion filter has
  // not begun.
  EXPECT_THAT(console.out, Not(HasSubstr("diffusion")));
}

TEST_F(BoneSites, NegativeStoppingTimeFailsBeforeTheContour)
{
  WriteFile("leg.raw", Distal().RawFile(kSize / 2, 2 * kPixelSize));
  WriteFile("leg.raw_4pct.Quantification.txt", "an earlier report");

  const Console console = Analyse("leg.raw", Tibia4Percent, "FastMarchingStoppingTime -1");

  // A stop time of -1 puts the upper threshold on the arrival times below the lower one, which ITK
  // refuses with an exception. The stop time is printed before that, so it is the last line of
  // output.
  ExpectSiteFailure(console, "Lower threshold cannot be greater", "leg.raw_4pct");
  EXPECT_THAT(console.out, EndsWith("FM stop time: -1\n"));
}

TEST_F(BoneSites, MedianRadiusThatWouldExhaustTheMemoryFails)
{
  WriteFile("leg.raw", RawScan().Bytes());
  // A radius of 1e6 would mean a window of 2000001 by 2000001 pixels, about 4e12 values.
  ExpectSiteFailure(Analyse("leg.raw", Tibia38Percent, "MedianFilterRadius 1e6"),
                    "MedianFilterRadius is too large.", "leg.raw_38pct");
}

TEST_F(BoneSites, MoreThan255BonesFail)
{
  Phantom phantom = {kAir, {}};
  for (int i = 0; i < 256; ++i)
  {
    // Lays the discs out 16 by 16, from -60 to 60 in steps of 8. The division i / 16 is done on
    // integers, so i = 17 lands at (-52, -52). A radius of 2 leaves gaps of 4, which keeps the 256
    // bones apart, one more than the 255 allowed.
    phantom.discs.push_back({i % 16 * 8.0 - 60, i / 16 * 8.0 - 60, 2, kTibia.density});
  }
  WriteFile("leg.raw", phantom.RawFile(140, 1));

  ExpectSiteFailure(Analyse("leg.raw", Tibia38Percent, "MedianFilterRadius 0"),
                    "Number of objects greater than maximum", "leg.raw_38pct");
}

} // namespace
} // namespace shinlab::test
