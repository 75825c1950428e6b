/*
 * Checks the numbers and the layout of the quantification report, and what remains when it cannot
 * be written. The first test calls the measuring steps directly on a drawn label image and reads
 * both the console table and the buffered cells. The others run a whole analysis of the 38 percent
 * site and then look at the report file, the console or the folder.
 */
#include "tests/support/RawScanWriter.h"
#include "tests/support/Results.h"

namespace shinlab::test
{
namespace
{

using Reports = InEmptyFolder;

TEST_F(Reports, MeasuresFollowTheGeometryInAscendingLabelOrder)
{
  LegScanAnalysis analysis;
  // The drawing's first pixel has index (-5, -5). Label 6 comes first in it but must be listed
  // after 4.
  const auto labels = Draw({"6.....6", //
                            ".4444..", //
                            ".4444.."});
  labels->SetSpacing(0.5);
  analysis.inputImage = UniformDensity(labels, 1000);
  // The two pixels of label 6 get different densities: the mean is -22.5, and the deviation
  // divides by n - 1, so it is the root of 12.5 / 1, or 3.536.
  analysis.inputImage->SetPixel({{-5, -5}}, -20);
  analysis.inputImage->SetPixel({{1, -5}}, -25);

  const Console console = Capture(
      [&]
      {
        analysis.QuantifyLabelShapes(labels);
        analysis.QuantifyLabelDensities(labels);
      });

  // Label 4 covers 8 pixels of 0.25 mm^2. Its columns have the indices -4 to -1, whose mean of
  // -2.5 times 0.5 mm gives -1.250.
  EXPECT_THAT(Lines(console.out),
              ElementsAre("Tissue type\t\tArea (mm^2)\tCentroid coordinates",
                          "4 [COR_BO]\t\t2.000\t\t[-1.250, -1.750]",
                          "6 [BO_INT]\t\t0.500\t\t[-1.000, -2.500]",
                          "Tissue type\t\tDensity mean\tDensity std.dev.",
                          "4 [COR_BO]\t\t1000.000\t\t0.000", "6 [BO_INT]\t\t-22.500\t\t3.536"));
  // The moments are the variances of the pixel centres; the radius is that of an equal circle.
  double area = 0, moment1 = 0, moment2 = 0, radius = 0;
  analysis.subjectShapeValues >> area >> moment1 >> moment2 >> radius;
  EXPECT_EQ(area, 2);
  // The rows lie 0.25 mm from the centroid, which gives 0.0625; the columns lie 0.25 and 0.75 mm
  // from it, which gives (0.0625 + 0.5625) / 2 = 0.3125.
  EXPECT_NEAR(moment1, 0.0625, 0.001);
  EXPECT_NEAR(moment2, 0.3125, 0.001);
  EXPECT_EQ(radius, 0.798);
  EXPECT_EQ(analysis.densityValues.str(), "                  1000.000                     0.000"
                                          "                   -22.500                     3.536");
}

TEST_F(Reports, SubjectCellsArePaddedNeverCutAndStayOnOneLine)
{
  RawScan scan;
  // The name is longer than its column, so it follows 4711 without a gap. Carriage return and line
  // feed become one space each, and the line break in the subject ID is replaced likewise.
  scan.name = "A name\r\nof thirty characters..";
  scan.nameLength = 30;
  WriteFile("a\nb.raw", scan.Bytes());

  ASSERT_EQ(Analyse("a\nb.raw", Tibia38Percent).err, "");

  EXPECT_THAT(Lines(ReadFile("a\nb.raw_38pct.Quantification.txt")),
              ElementsAre("      Subject_ID       Subject_#              Subject_Name"
                          "          Gender       Birthdate    Image_Origin       Scan_Date"
                          "      Tibia_Site              Elapsed_Time",
                          testing::MatchesRegex(
                              "         a b.raw            4711A name  of thirty characters.."
                              "               2        19800517          12.500        20240131"
                              "          38_PCT +[0-9]+\\.[0-9]{3}")));
}

TEST_F(Reports, HostsLocaleDoesNotReachTheNumbers)
{
  // With these rules in force, 19800517 would be printed as 19.800.517 and 12.500 as 12,500.
  struct Continental : std::numpunct<char>
  {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // 4 x 3 pixels of 10 mm, all of density 1000 / 1000 x 1724 - 322.
  RawScan scan;
  // A median radius of 0 makes each pixel its own neighbourhood, so all 12 pixels of this small
  // block keep their tissue: 12 x 100 mm^2 = 1200.
  scan.slice = {4, 3, 10, std::vector<std::int16_t>(12, 1000)};
  WriteFile("scan.raw", scan.Bytes());

  const auto previous = std::locale::global(std::locale(std::locale(), new Continental));
  const Console console =
      Analyse("scan.raw", Tibia38Percent, "SmoothingSigma 1.5 MedianFilterRadius 0");
  // Set back before the checks, so that reading the report and later tests run under the earlier
  // locale.
  std::locale::global(previous);

  EXPECT_THAT(console.out, StartsWith("SmoothingSigma:1.5\n"));
  const Report report("scan.raw_38pct.Quantification.txt");
  EXPECT_EQ(report.Text("Birthdate"), "19800517");
  EXPECT_EQ(report.Text("Image_Origin"), "12.500");
  EXPECT_EQ(report.Text("4-COR_BO[Area(mm^2)]"), "1200.000");
  EXPECT_EQ(report.Text("4-COR_BO[Den.M.]"), "1402.000");
}

TEST_F(Reports, ReportThatCannotBeOpenedStopsTheSite)
{
  WriteFile("scan.raw", RawScan().Bytes());
  // A folder of the report's name blocks the open. The input image is already written by then, but
  // measuring never starts and no label image appears.
  std::filesystem::create_directory("scan.raw_38pct.Quantification.txt");

  const Console console = Analyse("scan.raw", Tibia38Percent);

  EXPECT_EQ(console.err, "unable to open file for writing\n");
  EXPECT_THAT(console.out, Not(HasSubstr("Quantification at")));
  EXPECT_THAT(FilesIn("."),
              ElementsAre("scan.raw", "scan.raw.Input.nii", "scan.raw_38pct.Quantification.txt"));
}

TEST_F(Reports, ReportThatDoesNotFitIsReportedAndEmptied)
{
  RawScan scan;
  scan.slice.values.assign(12, 1000);
  WriteFile("scan.raw", scan.Bytes());
  // Room for each image (at most 716 bytes) but not for two lines of 476 characters.
  const FileSizeLimit limit(800);

  ExpectSiteFailure(Analyse("scan.raw", Tibia38Percent, "MedianFilterRadius 0"),
                    "unable to write file: ./scan.raw_38pct.Quantification.txt", "scan.raw_38pct");
}

} // namespace
} // namespace shinlab::test
