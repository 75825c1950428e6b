/*
 * Runs the 66 percent tibia and mid-thigh workflows from scan file to report on synthetic legs
 * made of discs, whose areas are known from their radii. The parameterised tests repeat each
 * analysis for the three separation settings and switch their expectations on the member
 * separates. The Thigh tests use smaller slices that single out one behaviour or one failure.
 * Areas are compared within a tolerance that follows the disc's edge, because a circle drawn in
 * pixels does not meet its exact area.
 */
#include "tests/support/DicomWriter.h"
#include "tests/support/Results.h"

namespace shinlab::test
{
namespace
{

using testing::Key;

/// Runs once for each value of the separation parameter: none, components and contour.
class SoftTissueSites : public InEmptyFolder, public testing::WithParamInterface<int>
{
protected:
  // Both separation methods split the fat and clear its rim; setting 0 does neither, so many
  // expectations below depend on this flag.
  const bool separates = GetParam() != 0;

  Console AnalyseAndExpectAnnouncement(const std::string& scan, Workflow workflow) const
  {
    // The contour starts at the skin; these settings drive it inwards and stop it at the muscle.
    const Console console = Analyse(scan, workflow,
                                    "LevelSetPropagationScalingFactor -2 LevelSetSigmoidBeta 25 "
                                    "SAT_IMFAT_SeparationAlgorithm " +
                                        std::to_string(GetParam()));
    const auto lines = Lines(console.out);
    // The comparison gives 0 or 1 as the number of times, so each message must appear exactly once
    // with its own setting and not at all with the others.
    EXPECT_THAT(
        lines, testing::Contains("Using post-kmeans connected components for SAT/IMFAT separation.")
                   .Times(GetParam() == KmeansComponents));
    EXPECT_THAT(lines, testing::Contains("Using GAC for SAT/IMFAT separation.")
                           .Times(GetParam() == GeodesicContour));
    return console;
  }
};

INSTANTIATE_TEST_SUITE_P(Separation, SoftTissueSites, testing::Values(0, 1, 2));

TEST_P(SoftTissueSites, Tibia66MeasuresFatMuscleAndTheTibia)
{
  using namespace lower_leg;
  constexpr double kPixelSize = 0.5;
  WriteFile("leg.raw", Shaft().RawFile(220, kPixelSize));

  const Console console = AnalyseAndExpectAnnouncement("leg.raw", Tibia66Percent);

  ASSERT_EQ(console.err, "");
  EXPECT_THAT(console.out, HasSubstr("\n--------Quantification at 66% Tibia--------\n"));
  const auto labels = ReadImage("leg.raw_66pct.Labels.nii");
  // Neither kind of separated fat remains in this site's labels: whatever the setting, fat ends up
  // under the one label Fat.
  EXPECT_THAT(Histogram(labels),
              ElementsAre(Key(Air), Key(Fat), Key(Muscle), Key(CorticalBone), Key(BoneInterior)));
  EXPECT_EQ(PixelAt(labels, kFatPocket.x, kFatPocket.y), Fat);
  // The fibula is bone as well, but the labels keep the tibia alone.
  EXPECT_EQ(PixelAt(labels, kFibula.x, kFibula.y), Air);
  // This pixel lies just inside the skin, in the rim that separation clears.
  EXPECT_EQ(PixelAt(labels, 0, kFat.radius - kPixelSize), separates ? Air : Fat);

  const Report report("leg.raw_66pct.Quantification.txt");
  report.ExpectTissues({"1-FAT", "2-MUSCLE", "4-COR_BO", "6-BO_INT", "12-TOT_AR"});
  EXPECT_EQ(report.Text("Tibia_Site"), "66_PCT");
  // The rim is two pixels deep, 1 mm at this pixel size, and its area is missing from the fat.
  const double clearedRim = separates ? Rim(kFat, 2 * kPixelSize) : 0;
  EXPECT_NEAR(report.Area("1-FAT"), kFat.Area() - kMuscle.Area() + kFatPocket.Area() - clearedRim,
              Rim(kFat, kPixelSize));
  // The fat pocket and both bones lie inside the muscle disc, so their areas are taken off it.
  EXPECT_NEAR(report.Area("2-MUSCLE"),
              kMuscle.Area() - kFatPocket.Area() - kTibia.Area() - kFibula.Area(),
              Rim(kMuscle, kPixelSize));
  EXPECT_NEAR(report.Density("2-MUSCLE"), kMuscle.density, 5);
  // The total area is that of the whole leg with or without the cleared rim, so this expectation
  // does not depend on the setting.
  EXPECT_NEAR(report.Area("12-TOT_AR"), kFat.Area(), Rim(kFat, kPixelSize / 2));
}

TEST_P(SoftTissueSites, MidThighMeasuresTheLegAtLargerX)
{
  using namespace thigh;
  constexpr double kPixelSize = 0.75;
  DicomScan scan;
  scan.slice = BothLegs().Scan(512, kPixelSize);
  WriteFile("thighs.dcm", scan.Bytes());

  const Console console = AnalyseAndExpectAnnouncement("thighs.dcm", MidThigh);

  ASSERT_EQ(console.err, "");
  EXPECT_THAT(console.out, HasSubstr("\n--------Quantification at middle thigh--------\n"));
  // The names are in byte order, with capitals before small letters and a dot before an
  // underscore.
  EXPECT_THAT(FilesIn("."),
              ElementsAre("Kmeans_output.nii", "OneLeg.nii", "thighs.Input.nii", "thighs.dcm",
                          "thighs_FB_Mask.nii", "thighs_MidThigh.Labels.nii",
                          "thighs_MidThigh.Quantification.txt"));
  const auto labels = ReadImage("thighs_MidThigh.Labels.nii");
  const auto input = ReadImage("thighs.Input.nii");
  // The leg is analysed in a crop, yet the labels must cover the whole slice again, so that they
  // can be laid over the input image.
  EXPECT_EQ(labels->GetBufferedRegion(), input->GetBufferedRegion());
  EXPECT_EQ(labels->GetOrigin(), input->GetOrigin());
  // The leg at negative x stays air in the labels.
  EXPECT_EQ(PixelAt(labels, -kLegOffset, 0), Air);
  EXPECT_EQ(PixelAt(labels, kLegOffset + kMarrow.x, kMarrow.y), BoneInterior);
  // The pocket inside the muscle tells the settings apart: separated, it is intermuscular fat;
  // otherwise it has the same label as the fat under the skin.
  EXPECT_EQ(PixelAt(labels, kLegOffset + kFatPocket.x, kFatPocket.y),
            separates ? IntermuscularFat : Fat);

  const Report report("thighs_MidThigh.Quantification.txt");
  const std::pair<std::string, std::string> subject[] = {
      {"Subject_ID", "thighs"},  {"Subject_#", "12345"},     {"Subject_Name", "Anonymous"},
      {"Gender", "0"},           {"Birthdate", "19800517"},  {"Image_Origin", "-187.500"},
      {"Scan_Date", "20240131"}, {"Tibia_Site", "MID_THIGH"}};
  for (const auto& [title, text] : subject)
  {
    EXPECT_EQ(report.Text(title), text);
  }
  const double fatRing = kFat.Area() - kMuscle.Area();
  if (separates)
  {
    report.ExpectTissues({"2-MUSCLE", "4-COR_BO", "6-BO_INT", "7-SUB_FA", "8-IM_FA", "12-TOT_AR"});
    // The subcutaneous ring loses its outer two pixels, 1.5 mm here, just as the 66 percent site
    // loses its rim.
    EXPECT_NEAR(report.Area("7-SUB_FA"), fatRing - Rim(kFat, 2 * kPixelSize),
                Rim(kFat, kPixelSize));
    EXPECT_NEAR(report.Area("8-IM_FA"), kFatPocket.Area(), Rim(kFatPocket, kPixelSize));
  }
  else
  {
    // Label 8 appears even without separation, because muscle is divided again by density and its
    // least dense pixels change over.
    report.ExpectTissues({"1-FAT", "2-MUSCLE", "4-COR_BO", "6-BO_INT", "8-IM_FA", "12-TOT_AR"});
    EXPECT_NEAR(report.Area("1-FAT"), fatRing + kFatPocket.Area(), Rim(kFat, kPixelSize));
  }
  // That division moves pixels between labels 2 and 8, so only their sum can be foretold. With
  // separation the pocket is part of label 8 and stays in the sum; without it the pocket is Fat
  // and must be taken off.
  EXPECT_NEAR(report.Area("2-MUSCLE") + report.Area("8-IM_FA"),
              kMuscle.Area() - kFemur.Area() - (separates ? 0 : kFatPocket.Area()),
              Rim(kMuscle, kPixelSize));
  EXPECT_NEAR(report.Area("6-BO_INT"), kMarrow.Area(), Rim(kMarrow, kPixelSize));
  EXPECT_NEAR(report.Area("12-TOT_AR"), kFat.Area(), Rim(kFat, kPixelSize / 2));
}

class Thigh : public InEmptyFolder
{
protected:
  /// Analyses discs in air, on a slice of 100 x 100 pixels of 1 mm.
  static Console AnalyseDiscs(const std::vector<Disc>& discs, const std::string& parameters = "")
  {
    // A disc is given by x, y, radius and density. Later discs are drawn over earlier ones, so a
    // leg is listed from the skin inwards.
    DicomScan scan;
    scan.slice = Phantom{thigh::kAir, discs}.Scan(100, 1);
    WriteFile("slice.dcm", scan.Bytes());
    return Analyse("slice.dcm", MidThigh, parameters);
  }
};

TEST_F(Thigh, OtherObjectInTheCropIsAirButCountsTowardsTheTotalArea)
{
  const Disc leg = {0, 0, 40, 55};
  // The centres are 49.5 mm apart and the radii add up to 45, so the objects do not touch. The
  // small one reaches from -40 to -30 and so lies within the leg's bounding box.
  const Disc other = {-35, -35, 5, 55};
  ASSERT_EQ(AnalyseDiscs({leg}).err, "");
  // Must be read now, since the second run writes its report under the same name.
  const double alone = Report("slice_MidThigh.Quantification.txt").Area("12-TOT_AR");

  ASSERT_EQ(AnalyseDiscs({leg, other}).err, "");

  EXPECT_EQ(PixelAt(ReadImage("slice_MidThigh.Labels.nii"), other.x, other.y), Air);
  EXPECT_NEAR(Report("slice_MidThigh.Quantification.txt").Area("12-TOT_AR"), alone + other.Area(),
              Rim(other, 0.5));
}

TEST_F(Thigh, SubcutaneousFatTakesInVeinsAndAdjoiningFat)
{
  // The vein has the density of muscle but lies within the fat ring, between the radii 20.5 and
  // 45, as a small hole to be filled.
  const Disc vein = {32, 0, 2.9, 55};
  std::vector<Disc> discs = {{0, 0, 45, -100}, {0, 0, 20.5, 55}, vein};
  // A streak of fat runs into the muscle, whose last row is at y = 20. One pixel wide, it does not
  // survive the median filter, so only the reclassification finds it.
  for (double y = 10; y <= 20; ++y)
  {
    discs.push_back({0, y, 0.5, -150});
  }
  ASSERT_EQ(AnalyseDiscs(discs).err, "");

  const auto labels = ReadImage("slice_MidThigh.Labels.nii");
  EXPECT_EQ(PixelAt(labels, vein.x, vein.y), SubcutaneousFat);
  // The absorption reaches two pixels into it.
  EXPECT_EQ(PixelAt(labels, 0, 19), SubcutaneousFat);
  // Row 14 is beyond the two rows, 20 and 19, that the absorption takes, so the reclassified fat
  // stays intermuscular.
  EXPECT_EQ(PixelAt(labels, 0, 14), IntermuscularFat);
}

TEST_F(Thigh, MuscleOutsideTheContourIsSubcutaneousFat)
{
  // With no edge strong enough to stop it, the contour shrinks until its iterations end.
  const Console console = AnalyseDiscs(
      {{0, 0, 40, 55}}, "SAT_IMFAT_SeparationAlgorithm 2 LevelSetPropagationScalingFactor -1 "
                        "LevelSetSigmoidBeta 5000 LevelsetMaximumIterations 40");

  ASSERT_EQ(console.err, "");
  const auto labels = ReadImage("slice_MidThigh.Labels.nii");
  // The contour has moved in past x = 35, so muscle there counts as subcutaneous, while the centre
  // is still inside it.
  EXPECT_EQ(PixelAt(labels, 35, 0), SubcutaneousFat);
  EXPECT_EQ(PixelAt(labels, 0, 0), Muscle);
}

TEST_F(Thigh, ContourWithDefaultPropagationStaysAtTheSkin)
{
  ASSERT_EQ(AnalyseDiscs({{0, 0, 40, -100}, {0, 0, 25, 55}}, "SAT_IMFAT_SeparationAlgorithm 2").err,
            "");
  // The default scaling of 0.5 does not drive the contour inwards as the negative values above do.
  // The ring between 25 and 40 therefore stays inside it and becomes intermuscular.
  EXPECT_EQ(PixelAt(ReadImage("slice_MidThigh.Labels.nii"), 32, 0), IntermuscularFat);
}

TEST_F(Thigh, SliceOfOneRowFailsAtTheCrop)
{
  DicomScan scan;
  // The crop adds a margin around the leg, and a single row has no room for one above or below.
  scan.slice = {40, 1, 1, std::vector<std::int16_t>(40, 55)};
  WriteFile("slice.dcm", scan.Bytes());
  ExpectSiteFailure(Analyse("slice.dcm", MidThigh), "outside the largest possible region",
                    "slice_MidThigh");
}

TEST_F(Thigh, SliceThatCannotBeMeasuredIsReported)
{
  // The slices are air alone, a leg that ends at 30 + 19.5 = 49.5 mm and leaves no room for the
  // crop's margin in a slice 100 mm wide, and a leg of fat without muscle.
  const std::pair<std::vector<Disc>, std::string> cases[] = {
      {{}, "label object at position 0"},
      {{{30, 0, 19.5, 55}}, "outside the largest possible region"},
      {{{0, 0, 30, -100}}, "bounds of a sample list"}};
  for (const auto& [discs, description] : cases)
  {
    ExpectSiteFailure(AnalyseDiscs(discs), description, "slice_MidThigh");
  }
  // At the level of the air, the noise falls apart into specks.
  ExpectSiteFailure(AnalyseDiscs({}, "CT_LegThreshold -987"),
                    "Number of objects greater than maximum", "slice_MidThigh");
}

} // namespace
} // namespace shinlab::test
