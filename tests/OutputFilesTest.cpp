/*
 * Checks how image writing fails and how it overwrites, by preparing the output path or limiting
 * the file size before an anonymizing run. The fixture supplies an intact scan, so the output side
 * decides each result.
 */
#include "tests/support/Fixture.h"
#include "tests/support/RawScanWriter.h"

namespace shinlab::test
{
namespace
{

class ImageWriting : public InEmptyFolder
{
protected:
  ImageWriting() { WriteFile("scan.raw", RawScan().Bytes()); }
};

TEST_F(ImageWriting, FullDiskIsReportedDespiteAnEarlierFile)
{
  // The image is 352 bytes of header and 14 x 13 pixels of 2 bytes.
  for (const rlim_t room : {0, 352, 715})
  {
    // This run leaves an image behind, so the limited run below meets an existing file, which must
    // be gone afterwards.
    ASSERT_EQ(Analyse("scan.raw", AnonymizeOnly).err, "");
    std::filesystem::remove("scan.raw.Anon");

    // The limits end the write at the first byte, right after the header, and one byte short of
    // 352 + 364 = 716.
    const FileSizeLimit limit(room);
    EXPECT_EQ(Analyse("scan.raw", AnonymizeOnly).err,
              "Error:unable to write file: ./scan.raw.Input.nii\n");
    EXPECT_THAT(FilesIn("."), ElementsAre("scan.raw"));
  }
}

TEST_F(ImageWriting, FailureBehindALinkIsReported)
{
  std::filesystem::create_symlink("/dev/full", "scan.raw.Input.nii");
  EXPECT_EQ(Analyse("scan.raw", AnonymizeOnly).err,
            "Error:unable to write file: ./scan.raw.Input.nii\n");
}

TEST_F(ImageWriting, FileThatCannotBeOpenedIsReportedAndLeftAlone)
{
  std::filesystem::create_directory("scan.raw.Input.nii");
  EXPECT_EQ(Analyse("scan.raw", AnonymizeOnly).err,
            "Error:unable to open file for writing: ./scan.raw.Input.nii\n");
  EXPECT_THAT(FilesIn("."), ElementsAre("scan.raw", "scan.raw.Input.nii"));
}

TEST_F(ImageWriting, EarlierFileIsOverwrittenInPlace)
{
  namespace fs = std::filesystem;
  WriteFile("elsewhere.nii", "an earlier image");
  fs::permissions("elsewhere.nii", fs::perms::owner_all);

  // Both names share one file. Writing a new file and renaming it would leave the earlier text
  // under elsewhere.nii.
  fs::create_hard_link("elsewhere.nii", "scan.raw.Input.nii");
  EXPECT_EQ(Analyse("scan.raw", AnonymizeOnly).err, "");
  EXPECT_EQ(ReadImage("elsewhere.nii")->GetPixel({{0, 0}}), -322);
  EXPECT_EQ(fs::status("scan.raw.Input.nii").permissions(), fs::perms::owner_all);
}

} // namespace
} // namespace shinlab::test
