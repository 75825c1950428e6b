/*
 * Classifies two-pixel slices of a single density for four workflows and checks the final means
 * and the labels.
 */
#include "tests/support/Results.h"

namespace shinlab::test
{
namespace
{

using Kmeans = InEmptyFolder;

TEST_F(Kmeans, EachSiteStartsFromItsOwnMeansAndOnlyThe4PercentSiteKeepsTrabecularBone)
{
  // A slice of one density moves only the nearest mean; the others stay where they started.
  const struct
  {
    Workflow workflow;
    std::int16_t density;
    std::string means, classes;
  } cases[] = {{Tibia4Percent, 210, "[-400, -22, 72, 210, 500, 750]", "33"},
               {Tibia38Percent, 520, "[-400, -22, 72, 520, 993]", "44"},
               {Tibia66Percent, 80, "[-400, -22, 80, 514, 993]", "22"},
               {MidThigh, 710, "[-940, -20, 50, 710, 1200]", "44"}};
  for (const auto& [workflow, density, means, classes] : cases)
  {
    // With six means the fourth gives label 3, so 210 yields 33. With five means the labels go
    // from 2 straight to 4, so 520, again nearest to the fourth mean, yields 44.
    LegScanAnalysis analysis;
    analysis.workflow = workflow;
    analysis.inputImage = UniformDensity(Draw({".."}), density);

    const Console console = Capture([&] { analysis.ClassifyTissuesByKmeans(); });

    EXPECT_THAT(console.out, EndsWith("Final means are: \n" + means + "\n"));
    EXPECT_THAT(Rows(analysis.tissueLabels), ElementsAre(classes));
  }
}

} // namespace
} // namespace shinlab::test
