/*
 * Feeds text to the parameter reader and checks the fields, the table of values, the echo on
 * standard output and the complaints on standard error. Read resets the table before parsing, so
 * the cases of a loop do not depend on each other. The reader returns true when the file cannot be
 * opened and false once it has read it, even if it refused a value.
 */
#include "tests/support/Fixture.h"

namespace shinlab::test
{
namespace
{

class Parameters : public InEmptyFolder
{
protected:
  Console Read(const std::string& text)
  {
    WriteFile("parameters.txt", text);
    analysis.InitParameterTable();
    return Capture([&] { EXPECT_FALSE(analysis.ReadParameterFile("parameters.txt", true)); });
  }

  LegScanAnalysis analysis;
};

TEST_F(Parameters, DefaultsStayWhenTheFileCannotBeOpened)
{
  // The second path is a folder: it exists, but counts as a file that cannot be opened.
  for (const std::string path : {"missing.txt", "."})
  {
    const Console console = Capture([&] { EXPECT_TRUE(analysis.ReadParameterFile(path, true)); });
    EXPECT_EQ(console.out, "Cannot open " + path + ", will use default parameter values.\n");
  }
  EXPECT_THAT(analysis.parameterValues,
              ElementsAre(1724, -322, 0.5, 2, 55, 4.5, 10, 0.5, 0.1F, 1.5, 250, 0.0015F, 1, -200));
  // Alpha is derived and has no key of its own: minus beta over the ratio, here about -12.2.
  EXPECT_EQ(analysis.sigmoidAlpha, -(55.0F / 4.5F));
}

TEST_F(Parameters, EveryKeyReachesItsField)
{
  // Spaces, tabs and line ends all separate words, and a pair may span two lines. Whole-number
  // fields drop the fraction towards zero: 3.9 becomes 3, 2.7 selects algorithm 2 and -200.7
  // becomes -200.
  Read("CT_LegThreshold -200.7 AUtoDensitySlope 1500 AUtoDensityIntercept -300\r\n"
       "SmoothingSigma\t0.1 MedianFilterRadius 3.9 LevelSetSigmoidBeta 60 SigmoidBetaAlphaRatio 8\n"
       "FastMarchingStoppingTime -7 LevelSetPropagationScalingFactor 0.25\n"
       "LevelSetCurvatureScalingFactor 0.75 LevelSetAdvectionScalingFactor\n1.25\n"
       "LevelsetMaximumIterations 99.99 LevelsetMaximumRMSError 1e-2 "
       "SAT_IMFAT_SeparationAlgorithm 2.7");
  EXPECT_EQ(analysis.densitySlope, 1500);
  EXPECT_EQ(analysis.densityIntercept, -300);
  // The value passes through a float on its way to the double, so it equals 0.1F and not 0.1.
  EXPECT_EQ(analysis.smoothingSigma, double{0.1F});
  EXPECT_EQ(analysis.medianRadius, 3);
  EXPECT_EQ(analysis.sigmoidBeta, 60);
  EXPECT_EQ(analysis.sigmoidAlpha, -7.5);
  EXPECT_EQ(analysis.fastMarchingStoppingTime, -7);
  EXPECT_EQ(analysis.propagationScaling, 0.25);
  EXPECT_EQ(analysis.curvatureScaling, 0.75);
  EXPECT_EQ(analysis.advectionScaling, 1.25);
  EXPECT_EQ(analysis.levelSetMaxIterations, 99);
  EXPECT_EQ(analysis.levelSetMaxRmsError, 0.01F);
  EXPECT_EQ(analysis.separationAlgorithm, GeodesicContour);
  EXPECT_EQ(analysis.legThreshold, -200);
}

TEST_F(Parameters, ReadsPairsUntilOneFails)
{
  // Text is taken two words at a time. The unknown pairs "medianfilterradius 5" and "7 8" are
  // passed over silently, whereas "some prose" has no number as its value and ends the reading
  // before the 4.
  const struct
  {
    std::string text, echo;
    int radius;
  } cases[] = {
      {"", "", 2},
      {"MedianFilterRadius 3 MedianFilterRadius 0", "MedianFilterRadius:3\nMedianFilterRadius:0\n",
       0},
      {"medianfilterradius 5 7 8 MedianFilterRadius 1", "MedianFilterRadius:1\n", 1},
      {"MedianFilterRadius 3 some prose MedianFilterRadius 4", "MedianFilterRadius:3\n", 3},
      {"MedianFilterRadius", "", 2},
  };
  for (const auto& [text, echo, radius] : cases)
  {
    SCOPED_TRACE(text);
    const Console console = Read(text);
    EXPECT_EQ(console.out, echo);
    EXPECT_EQ(console.err, "");
    EXPECT_EQ(analysis.medianRadius, radius);
  }
}

TEST_F(Parameters, AlgorithmKeepsItsLow16Bits)
{
  // 65537 is 65536 + 1 and leaves 1, -1 has all 16 bits set, and 4294967296 is 2 to the power of
  // 32 and leaves 0.
  for (const auto& [text, algorithm] : {std::pair{"65537", 1}, {"-1", 65535}, {"4294967296", 0}})
  {
    EXPECT_EQ(Read(std::string("SAT_IMFAT_SeparationAlgorithm ") + text).err, "");
    EXPECT_EQ(analysis.separationAlgorithm, algorithm) << text;
  }
}

TEST_F(Parameters, UnusableValueIsNamedAndTheEarlierOneStays)
{
  // Among these are counts below 0, a number just beyond the largest 32-bit int (2.14749e+09
  // against 2147483647) and a ratio of 0, by which beta would be divided.
  const std::pair<std::string, std::string> cases[] = {
      {"MedianFilterRadius", "-1"},        {"MedianFilterRadius", "3e+09"},
      {"LevelsetMaximumIterations", "-1"}, {"LevelsetMaximumIterations", "2.14749e+09"},
      {"SigmoidBetaAlphaRatio", "0"},      {"SAT_IMFAT_SeparationAlgorithm", "1e+19"},
      {"CT_LegThreshold", "-3e+09"}};
  for (const auto& [key, value] : cases)
  {
    // This read fixes the table that the next one must reproduce: the 7 survives the bad value
    // after it, and the pair behind the bad one is still read.
    Read(key + " 7 SmoothingSigma 2");
    const std::vector<float> expected = analysis.parameterValues;

    const Console console = Read(key + " 7 " + key + " " + value + " SmoothingSigma 2");
    EXPECT_EQ(console.out, key + ":7\nSmoothingSigma:2\n");
    EXPECT_EQ(console.err, "Ignoring unusable parameter " + key + ":" + value + "\n");
    EXPECT_EQ(analysis.parameterValues, expected);
  }
}

} // namespace
} // namespace shinlab::test
