/*
 * Runs the AnonymizeOnly workflow on synthetic raw scans and checks the console and the files left
 * in the folder. One run must produce a copy that differs in the name field alone. The other must
 * fail while writing and leave no partial copy.
 */
#include "tests/support/Fixture.h"
#include "tests/support/RawScanWriter.h"

namespace shinlab::test
{
namespace
{

using Anonymization = InEmptyFolder;

TEST_F(Anonymization, ReplacesTheWholeNameFieldAndNothingElse)
{
  RawScan scan;
  scan.scanBlockLength = 700;
  scan.nameLength = 40;
  scan.name = std::string(40, 'N');
  const std::string original = scan.Bytes() + "trailing bytes";
  WriteFile("scan.raw", original);
  // Leftover content has to be replaced whole, since a tail of it behind the new copy would fail
  // the comparison.
  WriteFile("scan.raw.Anon", std::string(5000, 'x'));

  const Console console = Analyse("scan.raw", AnonymizeOnly);

  EXPECT_EQ(console.err, "");
  EXPECT_THAT(Lines(console.out), ElementsAre("Subject ID: scan.raw", "Header info\t5\t1609",
                                              "Header info\t700\t12.5", "Subject ID: scan.raw",
                                              "Header info\t5\t1609", "Anonymization completed."));
  // The name shrinks from 40 bytes to 9, so its length changes with it.
  scan.nameLength = 9;
  scan.name = "Anonymoys";
  EXPECT_EQ(ReadFile("scan.raw.Anon"), scan.Bytes() + "trailing bytes");
  EXPECT_EQ(ReadFile("scan.raw"), original);
}

TEST_F(Anonymization, FailedWriteIsReportedAndLeavesNoCopy)
{
  WriteFile("scan.raw", RawScan().Bytes());
  // Room for the input image, not for the copy.
  const FileSizeLimit limit(1500);

  const Console console = Analyse("scan.raw", AnonymizeOnly);

  EXPECT_EQ(console.err, "Error:Unable to open image file for writing\n");
  EXPECT_THAT(console.out, Not(HasSubstr("Anonymization completed.")));
  EXPECT_THAT(FilesIn("."), ElementsAre("scan.raw", "scan.raw.Input.nii"));
}

} // namespace
} // namespace shinlab::test
