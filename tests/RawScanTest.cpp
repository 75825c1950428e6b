/*
 * Builds raw scan files byte by byte and checks what the reader makes of them: header fields,
 * image geometry, densities, the subject's name and the refusal of damaged files. The fixture's
 * Read writes the bytes and parses them directly into one analysis, whose members are then
 * compared. The tests for damaged and missing files go through Analyse instead, because they look
 * at the error line and, for damage, at the folder's contents.
 */
#include "tests/support/Fixture.h"
#include "tests/support/RawScanWriter.h"

#include <cmath>

namespace shinlab::test
{
namespace
{

class RawScans : public InEmptyFolder
{
protected:
  void Read(const std::string& bytes)
  {
    WriteFile("scan.raw", bytes);
    analysis.SetInputFile("scan.raw");
    Capture([&] { analysis.ReadRawImage(); });
  }

  LegScanAnalysis analysis;
};

TEST_F(RawScans, HeaderIsFollowedWhateverTheBlockLengths)
{
  // The second row holds the shortest blocks that are accepted; one byte less in any of them is
  // refused in the damage test below. The third length may even exceed the file, and bytes after
  // the image do no harm.
  for (const auto& [l1, l2, l3] :
       {std::tuple{1069, 444, 88}, {123, 218, 12}, {600, 300, 0x7FFFFFFF}})
  {
    SCOPED_TRACE(l1);
    RawScan scan;
    scan.scanBlockLength = l1;
    scan.subjectBlockLength = l2;
    scan.sizeBlockLength = l3;
    Read(scan.Bytes() + "trailing bytes");

    EXPECT_EQ(analysis.scanInfo.imageOrigin, 12.5);
    EXPECT_EQ(analysis.scanInfo.scanDate, 20240131);
    EXPECT_EQ(analysis.subjectInfo.gender, 2);
    EXPECT_EQ(analysis.subjectInfo.subjectNumber, 4711);
    EXPECT_EQ(analysis.subjectInfo.birthDate, 19800517);
    EXPECT_EQ(analysis.subjectInfo.subjectName, "Smith");
    // Raw 11 is 11 * 1.724 - 322.
    EXPECT_EQ(analysis.inputImage->GetPixel({{3, 2}}), -303);
  }
}

TEST_F(RawScans, ImageIsPaddedAroundItsOrigin)
{
  Read(RawScan().Bytes());
  // Five pixels of padding on each side turn the 4 x 3 slice into 14 x 13. The index starts at -5,
  // so the scan's own first pixel keeps index (0, 0) and the origin stays at 0.
  EXPECT_EQ(analysis.inputImage->GetBufferedRegion(),
            DensityImage::RegionType({{-5, -5}}, {{14, 13}}));
  EXPECT_EQ(analysis.inputImage->GetOrigin(), DensityImage::PointType(0.0));

  const auto written = ReadImage("scan.raw.Input.nii");
  // The file's index starts at 0, so the shift moves into the origin: -5 x 0.5 = -2.5. Pixel (3,
  // 2) of the slice is found at (8, 7), and its right neighbour is padding.
  EXPECT_EQ(written->GetBufferedRegion(), DensityImage::RegionType({{0, 0}}, {{14, 13}}));
  EXPECT_EQ(written->GetSpacing(), DensityImage::SpacingType(0.5));
  EXPECT_EQ(written->GetOrigin(), DensityImage::PointType(-2.5));
  EXPECT_EQ(written->GetPixel({{8, 7}}), -303);
  EXPECT_EQ(written->GetPixel({{9, 7}}), -322);
}

TEST_F(RawScans, DensitiesRoundHalvesUpAndSaturate)
{
  // The density is raw x 1.724 - 322. Raw 125 gives -106.5 and rounds up to -106, and 375 gives
  // 324.5 and becomes 325. Raw 19194 gives 32768.456, beyond 16 bits, and is held at 32767.
  const std::pair<std::int16_t, int> cases[] = {
      {0, -322},    {1, -320},      {-1, -324},     {125, -106},      {375, 325},
      {1000, 1402}, {19193, 32767}, {19194, 32767}, {-18820, -32768}, {-32768, -32768}};
  for (const auto& [raw, density] : cases)
  {
    RawScan scan;
    scan.slice.values[0] = raw;
    Read(scan.Bytes());
    EXPECT_EQ(analysis.inputImage->GetPixel({{0, 0}}), density) << raw;
  }
}

TEST_F(RawScans, NameEndsAtItsLengthAZeroByteOrTheFieldsEnd)
{
  // Forty characters fill the field without a closing zero byte, so a length of 60 must stop at
  // the field's end.
  const std::string full(40, 'x');
  const std::tuple<int, std::string, std::string> cases[] = {{3, "Smith", "Smi"},
                                                             {9, "Ann", "Ann"},
                                                             {0, "Ann", ""},
                                                             {200, "Ann", "Ann"},
                                                             {60, full, full}};
  for (const auto& [length, characters, name] : cases)
  {
    RawScan scan;
    scan.nameLength = length;
    scan.name = characters;
    Read(scan.Bytes());
    EXPECT_EQ(analysis.subjectInfo.subjectName, name);
  }
}

TEST_F(RawScans, DamagedFileIsRefusedBeforeAnythingIsWritten)
{
  const std::string whole = RawScan().Bytes();
  // Overwrites one little-endian word and leaves the file's size as it was. The length of block 1
  // is at 8, that of block 2 at 8 + 1069 = 1077 and that of block 3 at 1077 + 444 = 1521. The word
  // at 1529 holds the columns in its low half and the rows in its high half.
  const auto with = [&](std::size_t offset, std::uint32_t word)
  { return std::string(whole).replace(offset, 4, LittleEndian(word, 4)); };
  const auto withPixelSize = [](double pixelSize)
  {
    RawScan scan;
    scan.slice.pixelSize = pixelSize;
    return scan.Bytes();
  };
  // These lengths go through the writer, so the blocks behind them stand where the length says and
  // the shortness itself is the one thing wrong.
  RawScan shortBlock1;
  shortBlock1.scanBlockLength = 122;
  RawScan shortBlock2;
  shortBlock2.subjectBlockLength = 217;

  // NaN compares false with both bounds of the pixel size, so a test for "too small or too large"
  // alone would let it pass.
  const std::pair<std::string, std::string> cases[] = {
      {"empty", ""},
      {"cut in the header", whole.substr(0, 1200)},
      {"last byte missing", whole.substr(0, whole.size() - 1)},
      {"header size", with(4, 1608)},
      {"short block 1", shortBlock1.Bytes()},
      {"short block 2", shortBlock2.Bytes()},
      {"short block 3", with(1521, 11)},
      {"negative block 1", with(8, 0x80000000)},
      {"huge block 1", with(8, 0x7FFFFFFF)},
      {"huge block 2", with(1077, 0x7FFFFFFF)},
      {"no columns", with(1529, 0x00030000)},
      {"no rows", with(1529, 0x00000004)},
      {"huge image", with(1529, 0xFFFFFFFF)},
      {"pixel size NaN", withPixelSize(std::nan(""))},
      {"pixel size too small", withPixelSize(0.0009)},
      {"pixel size too large", withPixelSize(1001)}};
  for (const auto& [damage, bytes] : cases)
  {
    SCOPED_TRACE(damage);
    WriteFile("scan.raw", bytes);
    EXPECT_EQ(Analyse("scan.raw", AnonymizeOnly).err, "Error:Unrecognized input file format.\n");
    EXPECT_THAT(FilesIn("."), ElementsAre("scan.raw"));
  }
}

TEST_F(RawScans, MissingFileIsReported)
{
  const Console console = Analyse("missing.raw", Tibia38Percent);
  // The subject ID comes from the path and is printed before the file is opened.
  EXPECT_EQ(console.out, "Subject ID: missing.raw\n");
  EXPECT_EQ(console.err, "Error:Unable to open image file for reading\n");
}

} // namespace
} // namespace shinlab::test
