/*
 * Builds the bytes of a one-slice CT file in memory, in one of four transfer syntaxes. Encoder
 * holds the syntax and its methods stack: Number orders bytes, Element pads a value and puts a
 * Header before it, and Item or Delimited wrap finished elements into sequences. DicomScan::Bytes
 * appends preamble, meta group and data set in ascending tag order, so a new attribute has to go
 * in at the place its tag demands.
 */
#include "tests/support/DicomWriter.h"

#include <algorithm>

namespace shinlab::test
{
namespace
{

constexpr std::uint32_t kUndefinedLength = 0xFFFFFFFF;
// Pixels are stored as value + 1024, so -1000 becomes 24. Bytes writes the same constant as the
// rescale intercept, which lets a reader undo the shift.
constexpr int kIntercept = -1024;
// Indexed by DicomScan::Syntax, so the order must follow that enum.
const std::string kSyntaxUids[] = {"1.2.840.10008.1.2", "1.2.840.10008.1.2.1",
                                   "1.2.840.10008.1.2.2", "1.2.840.10008.1.2.5"};

/// Encodes elements in one transfer syntax.
struct Encoder
{
  DicomScan::Syntax syntax;

  std::string Number(std::uint64_t number, std::size_t size) const
  {
    std::string bytes = LittleEndian(number, size);
    if (syntax == DicomScan::ExplicitBigEndian)
    {
      std::reverse(bytes.begin(), bytes.end());
    }
    return bytes;
  }

  /// An empty `vr` makes the header of an item or a delimiter.
  std::string Header(std::uint32_t tag, const std::string& vr, std::size_t length) const
  {
    // Group and element are swapped separately: 0x7FE00010 becomes E0 7F 10 00 in little endian
    // and 7F E0 00 10 in big endian.
    const std::string start = Number(tag >> 16, 2) + Number(tag, 2);
    // Items and delimiters carry no type even in the explicit syntaxes, just a tag and four length
    // bytes.
    if (vr.empty() || syntax == DicomScan::ImplicitLittleEndian)
    {
      return start + Number(length, 4);
    }
    // These types have two reserved bytes and a four-byte length. The others have two length
    // bytes, so their values must stay below 65536 bytes.
    const bool isLong = vr == "OB" || vr == "OW" || vr == "SQ";
    return start + vr + (isLong ? Number(0, 2) + Number(length, 4) : Number(length, 2));
  }

  std::string Element(std::uint32_t tag, const std::string& vr, std::string value) const
  {
    // DICOM values have an even length: identifiers are filled up with a zero byte, text with a
    // space.
    if (value.size() % 2 == 1)
    {
      value += vr == "UI" || vr.empty() ? '\0' : ' ';
    }
    // An empty value drops the header too. Bytes relies on this to leave out attributes, and it
    // carries upwards: an item without content vanishes, and so does a sequence around it.
    return value.empty() ? "" : Header(tag, vr, value.size()) + value;
  }

  std::string Word(std::uint32_t tag, int number) const
  {
    return Element(tag, "US", Number(number, 2));
  }

  std::string Item(const std::string& content) const { return Element(0xFFFEE000, "", content); }

  std::string DelimitedItem(const std::string& content) const
  {
    // The length is unknown to the reader, who finds the end by the item delimiter, itself a
    // header of length 0.
    return Header(0xFFFEE000, "", kUndefinedLength) + content + Header(0xFFFEE00D, "", 0);
  }

  std::string Delimited(std::uint32_t tag, const std::string& vr, const std::string& items) const
  {
    // Also wraps run-length encoded pixels, which DICOM stores as items closed by a sequence
    // delimiter.
    return Header(tag, vr, kUndefinedLength) + items + Header(0xFFFEE0DD, "", 0);
  }

  /// The attributes that describe the pixels of `slice`.
  std::string ImageAttributes(const Slice& slice,
                              const std::optional<std::string>& spacing = {}) const
  {
    const std::string size = std::to_string(slice.pixelSize);
    // Without `spacing` the pixel size serves both axes, 0.5 giving "0.500000\0.500000". A
    // `spacing` that is present but empty removes the attribute instead.
    return Word(0x00280002, 1) + Element(0x00280004, "CS", "MONOCHROME2") +
           Word(0x00280010, slice.height) + Word(0x00280011, slice.width) +
           Element(0x00280030, "DS", spacing.value_or(size + "\\" + size)) + Word(0x00280100, 16) +
           Word(0x00280101, 16) + Word(0x00280102, 15) + Word(0x00280103, 0);
  }

  std::string PixelData(const Slice& slice) const
  {
    std::string words;
    std::string segments[2]; // The high and the low bytes, as literal runs of one byte.
    for (const int value : slice.values)
    {
      // Values below the intercept are stored as 0. The value 3000 becomes 4024, or 0x0FB8, so 0F
      // goes to the first segment and B8 to the second.
      const std::string word = Number(std::max(value - kIntercept, 0), 2);
      words += word;
      // A control byte of 0 announces one literal byte, so a segment takes two bytes per pixel.
      // Taking word[1] as the high byte holds because the run-length syntax is little endian.
      segments[0] += {'\0', word[1]};
      segments[1] += {'\0', word[0]};
    }
    if (syntax != DicomScan::RunLengthEncoded)
    {
      return Element(0x7FE00010, "OW", words);
    }
    // The segment count and the offset of each segment, counted from the start of this 64-byte
    // table. Eight pixels make segments of 16 bytes, so the second starts at 80. Resizing sets the
    // unused offsets to 0.
    std::string table = Number(2, 4) + Number(64, 4) + Number(64 + segments[0].size(), 4);
    table.resize(64);
    // The first item is the offset table, with the one frame at 0; the second is the frame itself.
    return Delimited(0x7FE00010, "OB",
                     Item(Number(0, 4)) + Item(table + segments[0] + segments[1]));
  }
};

std::string MetaGroup(DicomScan::Syntax syntax, const std::string& sopClass)
{
  // The meta group is explicit little endian whatever the syntax of the data set.
  const Encoder meta = {DicomScan::ExplicitLittleEndian};
  const std::string elements = meta.Element(0x00020001, "OB", {'\0', '\1'}) +
                               meta.Element(0x00020002, "UI", sopClass) +
                               meta.Element(0x00020003, "UI", "2.25.1") +
                               meta.Element(0x00020010, "UI", kSyntaxUids[syntax]);
  // The group length counts the bytes after its own element, so the others are encoded first.
  return meta.Element(0x00020000, "UL", meta.Number(elements.size(), 4)) + elements;
}

} // namespace

std::string DicomScan::Bytes() const
{
  const Encoder put = {syntax};
  const std::string code = put.Element(0x00080100, "SH", "CODE");
  const std::string reference =
      put.Element(0x00081150, "UI", kCtImage) + put.Element(0x0040A170, "SQ", put.Item(code));
  // The icon repeats the tags of size and pixels one level down and ahead of the real pixels, so a
  // reader that ignores nesting meets the icon's first.
  const Slice icon = {2, 1, 1, {0, 0}};

  std::string file = hasPreamble ? std::string(128, '\0') + "DICM" : "";
  // Just the declaration changes with declaredSyntax; the data set below is still encoded in
  // `syntax`.
  file += hasMetaGroup ? MetaGroup(declaredSyntax.value_or(syntax), sopClass) : "";
  file += put.Element(0x00080016, "UI", sopClass);
  file += put.Element(0x00080018, "UI", "2.25.1");
  file += put.Element(0x00080022, "DA", acquisitionDate);
  file += put.Element(0x00080060, "CS", "CT");
  file += put.Delimited(0x00081140, "SQ", put.DelimitedItem(reference) + put.Item(reference));
  file += put.Element(0x00100010, "PN", "Smith^Ann");
  file += put.Element(0x00100020, "LO", patientId);
  file += put.Element(0x00100030, "DA", "19800517");
  file += put.Element(0x00182010, "DS", nominalSpacing);
  file += put.Element(0x00200032, "DS", position);
  file += put.Element(0x00200037, "DS", "1\\0\\0\\0\\1\\0");
  file += put.ImageAttributes(slice, pixelSpacing);
  file += put.Element(0x00281052, "DS", std::to_string(kIntercept));
  file += put.Element(0x00281053, "DS", "1");
  file += put.Delimited(0x00880200, "SQ",
                        put.DelimitedItem(put.ImageAttributes(icon) + put.PixelData(icon)));
  if (!frameSpacing.empty())
  {
    const auto sequence = [&](std::uint32_t tag, const std::string& content)
    { return put.Element(tag, "SQ", put.Item(content)); };
    // One frame item holds two nested sequences, position and spacing. With an empty position the
    // first of them disappears entirely.
    file +=
        sequence(0x52009230, sequence(0x00209113, put.Element(0x00200032, "DS", position)) +
                                 sequence(0x00289110, put.Element(0x00280030, "DS", frameSpacing)));
  }
  return file + put.PixelData(slice);
}

} // namespace shinlab::test
