/*
 * Feeds synthetic DICOM slices to the reader and checks which are accepted, with what pixels,
 * spacing and subject data, and which are refused. DicomScan builds the bytes and SizeAttributes
 * varies what they say about the pixel size. Read calls ReadDicomImage directly and leaves the
 * parsed values in the fixture's analysis, whereas ExpectRefused runs a whole analysis and looks
 * at its messages and files. Damaged files must be refused, but irregular ones that ITK can still
 * read must give the usual pixels.
 */
#include "control/DicomFraming.h"
#include "tests/support/DicomWriter.h"
#include "tests/support/Results.h"

#include <limits>

namespace shinlab::test
{
namespace
{

using namespace std::string_literals;

/// The ways in which scanners encode a slice.
std::vector<DicomScan> EveryEncoding()
{
  std::vector<DicomScan> scans;
  const auto add = [&](DicomScan::Syntax syntax, bool hasPreamble, bool hasMetaGroup)
  {
    DicomScan& scan = scans.emplace_back();
    scan.syntax = syntax;
    scan.hasPreamble = hasPreamble;
    scan.hasMetaGroup = hasMetaGroup;
  };
  // Three syntaxes in three framings, plus the run-length one, make ten scans. A preamble without
  // a meta group is not among them.
  for (const auto syntax : {DicomScan::ImplicitLittleEndian, DicomScan::ExplicitLittleEndian,
                            DicomScan::ExplicitBigEndian})
  {
    add(syntax, true, true);
    add(syntax, false, true);
    add(syntax, false, false);
  }
  add(DicomScan::RunLengthEncoded, true, true);
  return scans;
}

/// A file's class and what it says of its pixel size.
struct SizeAttributes
{
  std::string sopClass, pixelSpacing, nominalSpacing = "", frameSpacing = "";

  std::string Bytes(const Slice& slice = DicomScan().slice) const
  {
    DicomScan scan;
    scan.slice = slice;
    scan.sopClass = sopClass;
    scan.pixelSpacing = pixelSpacing;
    scan.nominalSpacing = nominalSpacing;
    scan.frameSpacing = frameSpacing;
    return scan.Bytes();
  }

  std::string Text() const
  {
    return sopClass + " [" + pixelSpacing + "] [" + nominalSpacing + "] [" + frameSpacing + "]";
  }
};

/// The spacing of a written image, as x and y.
std::pair<double, double> SpacingOf(const std::string& path)
{
  const auto spacing = ReadImage(path)->GetSpacing();
  return {spacing[0], spacing[1]};
}

// Holds one LegScanAnalysis for the whole test, so repeated calls to Read reuse it and a later
// slice replaces slice.dcm and its input image.
class Dicom : public InEmptyFolder
{
protected:
  Console Read(const std::string& bytes)
  {
    WriteFile("slice.dcm", bytes);
    analysis.SetInputFile("slice.dcm");
    analysis.workflow = MidThigh;
    return Capture([&] { analysis.ReadDicomImage(); });
  }

  void ExpectDefaultPixels()
  {
    const auto image = ReadImage("slice.Input.nii");
    EXPECT_EQ(std::vector(image->GetBufferPointer(), image->GetBufferPointer() + 8),
              DicomScan().slice.values);
    EXPECT_EQ(image->GetSpacing(), DensityImage::SpacingType(0.5));
    EXPECT_EQ(image->GetOrigin()[0], -187.5);
  }

  static void ExpectRefused(const std::string& path, const testing::Matcher<std::string>& account =
                                                         StartsWith("Exception in file reader \n"))
  {
    const Console console = Analyse(path, MidThigh);
    EXPECT_EQ(console.out, "");
    EXPECT_THAT(console.err, account);
    EXPECT_THAT(console.err, EndsWith("\nError:Cannot read input file\n"));
    // A subset rather than an exact match, because the path itself may not exist; any output file
    // still fails the check.
    EXPECT_THAT(FilesIn("."), testing::IsSubsetOf({path}));
  }

  LegScanAnalysis analysis;
};

TEST_F(Dicom, EveryEncodingGivesTheSameSliceAndSubject)
{
  for (const DicomScan& scan : EveryEncoding())
  {
    SCOPED_TRACE(testing::Message() << scan.syntax << scan.hasPreamble << scan.hasMetaGroup);
    EXPECT_THAT(Lines(Read(scan.Bytes()).out),
                ElementsAre("Subject ID (from filename): slice", "Patient ID (0010|0020): 12345 ",
                            "Patient's Birth Date (0010|0030): 19800517",
                            "Image Position (Patient) (0020|0032): -187.5\\-120\\33.25 ",
                            "Acquisition Date (0008|0022): 20240131"));
    ExpectDefaultPixels();
  }
}

TEST_F(Dicom, AbsentAttributesAreZero)
{
  DicomScan scan;
  scan.acquisitionDate = "";
  scan.position = "";

  EXPECT_THAT(Read(scan.Bytes()).out, EndsWith("(0008|0022): (No Value Found in File)\n"));
  EXPECT_EQ(analysis.scanInfo.scanDate, 0);
  EXPECT_EQ(analysis.scanInfo.imageOrigin, 0);
}

TEST_F(Dicom, SubjectNumberIsTheLeadingIntegerAndSaturates)
{
  using Limits = std::numeric_limits<std::int32_t>;
  // Parsing stops at the first character that is not part of the number, and none gives 0. The
  // digits are decimal, so 042 is 42 and not octal 34. 4294967297 is 2^32 + 1, which would wrap to
  // 1 if it were not clamped.
  const std::pair<std::string, int> cases[] = {{"AB12", 0},
                                               {" 042X", 42},
                                               {"4294967297", Limits::max()},
                                               {"-99999999999999999999999", Limits::min()}};
  for (const auto& [patientId, number] : cases)
  {
    DicomScan scan;
    scan.patientId = patientId;
    Read(scan.Bytes());
    EXPECT_EQ(analysis.subjectInfo.subjectNumber, number) << patientId;
  }
}

TEST_F(Dicom, SecondaryCaptureIsMeasuredLikeItsCtTwin)
{
  const Slice slice = thigh::BothLegs().Scan(180, 2);
  std::vector<std::string> reports;
  for (const std::string& sopClass : {kCtImage, kSecondaryCapture})
  {
    SCOPED_TRACE(sopClass);
    // Pixel Spacing gives the distance between rows first, so 1.5\2 means y = 1.5 and x = 2, the
    // reverse of the order in which SpacingOf returns them.
    WriteFile("slice.dcm", SizeAttributes{sopClass, "1.5\\2"}.Bytes(slice));

    ASSERT_EQ(Analyse("slice.dcm", MidThigh).err, "");

    for (const char* image : {"slice.Input.nii", "OneLeg.nii", "Kmeans_output.nii",
                              "slice_FB_Mask.nii", "slice_MidThigh.Labels.nii"})
    {
      EXPECT_EQ(SpacingOf(image), std::pair(2.0, 1.5)) << image;
    }
    // The leg was drawn on rows 2 mm apart.
    EXPECT_NEAR(Report("slice_MidThigh.Quantification.txt").Area("12-TOT_AR"),
                thigh::kFat.Area() * 1.5 / 2, Rim(thigh::kFat, 1));
    reports.push_back(WithoutElapsedTime(ReadFile("slice_MidThigh.Quantification.txt")));
  }
  EXPECT_EQ(reports[1], reports[0]);
}

TEST_F(Dicom, PixelSizeIsPixelSpacingOrElseWhatItkFinds)
{
  // The row distance comes first, so 0.5\0.75 turns into x = 0.75 and y = 0.5. A valid Pixel
  // Spacing wins over a nominal 2\3, while 0\0 gives way to the nominal 1\1. For a CT image a
  // single 0.5 serves both axes and the sign of -1 is dropped.
  const std::pair<SizeAttributes, std::pair<double, double>> cases[] = {
      {{kSecondaryCapture + ".3", "0.5\\0.75"}, {0.75, 0.5}},
      {{kSecondaryCapture, "1\\1"}, {1, 1}},
      {{kSecondaryCapture, " +5e-1 \\.75", "2\\3"}, {0.75, 0.5}},
      {{kSecondaryCapture, "", "2\\3"}, {3, 2}},
      {{kSecondaryCapture, "0\\0", "1\\1"}, {1, 1}},
      {{kEnhancedCtImage, "", "", "0.5\\0.75"}, {0.75, 0.5}},
      {{kEnhancedCtImage, "", "", "1\\0.75"}, {0.75, 1}},
      {{kCtImage, "0.5"}, {0.5, 0.5}},
      {{kCtImage, "1"}, {1, 1}},
      {{kCtImage, "-1\\0.75"}, {0.75, 1}}};
  for (const auto& [attributes, spacing] : cases)
  {
    SCOPED_TRACE(attributes.Text());
    ASSERT_NO_THROW(Read(attributes.Bytes()));
    EXPECT_EQ(SpacingOf("slice.Input.nii"), spacing);
  }
}

TEST_F(Dicom, SliceWithoutAPixelSizeIsRefused)
{
  // Zero, infinite, overflowing or half-given sizes and decimal commas are refused. The rules
  // depend on the class: a lone 0.5 is enough for a CT image above but not for a secondary
  // capture, and an enhanced CT image with 1\1 is refused although 1\0.75 passes.
  const SizeAttributes cases[] = {{kCtImage, ""},
                                  {kCtImage, "0\\0"},
                                  {kCtImage, "0\\0.75"},
                                  {kCtImage, "1\\0"},
                                  {kCtImage, "1\\"},
                                  {kCtImage, "inf\\inf"},
                                  {kCtImage, "0.5\\1e999"},
                                  {kCtImage, "1,5\\1,5"},
                                  {kSecondaryCapture, ""},
                                  {kSecondaryCapture, "0.5"},
                                  {kSecondaryCapture, "0.5\\1e300"},
                                  {kSecondaryCapture, "", "0.5\\0"},
                                  {kEnhancedCtImage, "", "", "1\\1"}};
  for (const SizeAttributes& attributes : cases)
  {
    SCOPED_TRACE(attributes.Text());
    WriteFile("slice.dcm", attributes.Bytes());
    // GDCM may print a warning of its own first.
    ExpectRefused("slice.dcm",
                  testing::ContainsRegex("Exception in file reader \n.*The pixel size is missing"));
  }
}

TEST_F(Dicom, FileCutAtAnyLengthIsRefused)
{
  for (const DicomScan& scan : EveryEncoding())
  {
    const std::string whole = scan.Bytes();
    // Covers each proper prefix, from the empty file to one byte short of the whole. HasFailure
    // ends the loop at the first failure, so one fault does not repeat its message for thousands
    // of lengths.
    for (std::size_t length = 0; length < whole.size() && !HasFailure(); ++length)
    {
      SCOPED_TRACE(testing::Message() << "syntax " << scan.syntax << ", cut at " << length);
      WriteFile("slice.dcm", whole.substr(0, length));
      ExpectRefused("slice.dcm");
    }
  }
}

TEST_F(Dicom, ImplicitLengthThatSpellsAVrIsStillChecked)
{
  DicomScan scan;
  scan.syntax = DicomScan::ImplicitLittleEndian;
  // 0x4144 bytes of pixels: the length begins with the letters "DA".
  scan.slice = {2, 4177, 0.5, std::vector<std::int16_t>(2 * 4177)};
  // The pixels alone take 2 * 4177 * 2 = 16708 bytes, so a file of 10000 is certainly cut. Taking
  // the length's bytes 0x44 0x41 for a VR would misread where the element ends.
  WriteFile("slice.dcm", scan.Bytes().substr(0, 10000));
  ExpectRefused("slice.dcm");

  EXPECT_NO_THROW(Read(scan.Bytes()));
}

TEST_F(Dicom, OtherUnreadableFilesAreRefused)
{
  ExpectRefused("missing.dcm");

  DicomScan tooFewPixels;
  // One more row is declared than there are pixel values for.
  ++tooFewPixels.slice.height;
  std::string bottomless;
  for (int level = 0; level < 100000; ++level)
  {
    // Each level opens a sequence and an item of undefined length and closes neither, 16 bytes at
    // a time. A parser that recursed once per level could run out of stack at 100000. The s suffix
    // keeps the zero bytes, at which a plain literal would end.
    bottomless += "\x08\x00\x40\x11\xFF\xFF\xFF\xFF\xFE\xFF\x00\xE0\xFF\xFF\xFF\xFF"s;
  }
  for (const std::string& bytes : {"Some notes on the scan.\n"s, tooFewPixels.Bytes(), bottomless})
  {
    WriteFile("slice.dcm", bytes);
    ExpectRefused("slice.dcm");
  }
}

TEST_F(Dicom, IrregularFilesThatItkReadsAreNotRefused)
{
  const auto insertBeforeName = [](const DicomScan& scan, const std::string& element)
  {
    std::string bytes = scan.Bytes();
    // The bytes searched for are the tag (0010,0010), the patient's name, in little-endian order.
    return bytes.insert(bytes.find("\x10\x00\x10\x00"s), element);
  };
  const DicomScan regular;
  DicomScan implicit;
  implicit.syntax = DicomScan::ImplicitLittleEndian;
  DicomScan misdeclared = implicit;
  misdeclared.declaredSyntax = DicomScan::ExplicitLittleEndian;
  // Has a tag, a 4-byte length and 4 bytes of value but no VR. These 12 bytes are the item length
  // 0x0C used in the sequence below.
  const std::string implicitElement = "\x09\x00\x10\x00\x04\x00\x00\x00NAME"s;

  // The misdeclared file is encoded implicitly but announces explicit VRs. In "13 for 10" the
  // length field says 13 while the value has 10 bytes, so a strict reader would run into the next
  // element.
  const std::pair<std::string, std::string> cases[] = {
      {"misdeclared syntax", misdeclared.Bytes()},
      {"one implicit element", insertBeforeName(regular, implicitElement)},
      {"sequence of unknown VR",
       insertBeforeName(regular,
                        "\x09\x00\x01\x10UN\0\0\xFF\xFF\xFF\xFF\xFE\xFF\x00\xE0\x0C\0\0\0"s +
                            implicitElement + "\xFE\xFF\xDD\xE0\0\0\0\0"s)},
      {"13 for 10", insertBeforeName(implicit, "\x09\x00\x10\x00\x0D\0\0\0TEN BYTES."s)},
      {"Rows twice", insertBeforeName(regular, "\x28\x00\x10\x00US\x02\x00\x02\x00"s)},
      {"stray byte", regular.Bytes() + '\0'}};
  for (const auto& [irregularity, bytes] : cases)
  {
    SCOPED_TRACE(irregularity);
    ASSERT_NO_THROW(Read(bytes));
    ExpectDefaultPixels();
  }
}

TEST_F(Dicom, DeflatedDataSetIsLeftToItk)
{
  // The meta group names the deflated syntax, after which the bytes are a compressed stream and
  // not elements. The framing check has to stop there without throwing, since "compressed" would
  // not parse.
  WriteFile("slice.dcm", "\x02\x00\x10\x00UI\x16\x00"s + "1.2.840.10008.1.2.1.99" + "compressed");
  EXPECT_NO_THROW(CheckDicomFraming("slice.dcm"));
}

} // namespace
} // namespace shinlab::test
