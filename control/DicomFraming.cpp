#include "control/DicomFraming.h"

#include "control/BinaryFile.h"

#include <itkMacro.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

namespace shinlab
{
namespace
{

// Tags, with the group in the upper half.
constexpr std::uint32_t kTransferSyntax = 0x00020010;
constexpr std::uint32_t kManufacturer = 0x00080070;
constexpr std::uint32_t kInstitutionName = 0x00080080;
constexpr std::uint32_t kRows = 0x00280010;
constexpr std::uint32_t kColumns = 0x00280011;
constexpr std::uint32_t kBitsAllocated = 0x00280100;
constexpr std::uint32_t kPixelData = 0x7FE00010;
constexpr std::uint32_t kItem = 0xFFFEE000;
constexpr std::uint32_t kItemEnd = 0xFFFEE00D;
constexpr std::uint32_t kSequenceEnd = 0xFFFEE0DD;

// Transfer syntaxes, and the beginnings that their families share.
const std::string kExplicitFamily = "1.2.840.10008.1.2.";
const std::string kDeflated = "1.2.840.10008.1.2.1.99";
const std::string kBigEndian = "1.2.840.10008.1.2.2";
const std::string kJpegFamily = "1.2.840.10008.1.2.4.";
const std::string kRunLengthEncoded = "1.2.840.10008.1.2.5";

const std::string kMagic = "DICM";
constexpr std::uint32_t kMetaGroup = 0x0002;
constexpr std::uint32_t kItemGroup = 0xFFFE;
constexpr std::uint32_t kUndefinedLength = 0xFFFFFFFF;
constexpr std::uint64_t kPreambleSize = 128;
constexpr std::uint64_t kTagSize = 4;

/// Far deeper than any scanner nests sequences, and far short of exhausting the stack.
constexpr int kMaximumDepth = 100;

bool StartsWith(const std::string& text, const std::string& start)
{
  return text.rfind(start, 0) == 0;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

/// Whether an explicit element of this value representation has a 32-bit length.
bool IsLongVr(std::string_view vr)
{
  return IsOneOf(vr,
                 {"OB", "OD", "OF", "OL", "OV", "OW", "SQ", "SV", "UC", "UN", "UR", "UT", "UV"});
}

bool IsVr(std::string_view vr)
{
  return IsLongVr(vr) ||
         IsOneOf(vr, {"AE", "AS", "AT", "CS", "DA", "DS", "DT", "FD", "FL", "IS", "LO",
                      "LT", "PN", "SH", "SL", "SS", "ST", "TM", "UI", "UL", "US"});
}

[[noreturn]] void Refuse(const std::string& reason)
{
  throw itk::ExceptionObject(__FILE__, __LINE__, "Not a whole DICOM image: " + reason,
                             "CheckDicomFraming");
}

/// Thrown where the bytes stop making sense in the encoding followed so far.
struct CannotFollow
{
};

struct Encoding
{
  bool explicitVr = false;
  bool bigEndian = false;
};

/// What precedes the value of an element or an item.
struct Header
{
  std::uint32_t tag = 0;
  std::string vr; ///< Empty where the encoding has none.
  std::uint32_t length = 0;
};

/// One pass over the headers of a file, skipping the values.
class FramingCheck
{
public:
  explicit FramingCheck(BinaryFile& dicomFile) : file(dicomFile) {}

  void Run()
  {
    if (file.Read(kPreambleSize, kMagic.size()) == kMagic)
    {
      position = kPreambleSize + kMagic.size();
    }
    const std::string syntax = ReadMetaGroup();
    if (syntax == kDeflated)
    {
      throw CannotFollow();
    }
    const Encoding encoding = GuessEncoding(syntax == kBigEndian);
    onlyImplicit = !encoding.explicitVr && !StartsWith(syntax, kExplicitFamily);
    CheckDataSet(encoding,
                 /*compressed=*/StartsWith(syntax, kJpegFamily) || syntax == kRunLengthEncoded);
  }

private:
  void Require(std::uint64_t count) const
  {
    if (!file.Holds(position, count))
    {
      Refuse("the file ends inside an element.");
    }
  }

  void Skip(std::uint64_t count)
  {
    Require(count);
    position += count;
  }

  std::string Peek(std::uint64_t count)
  {
    Require(count);
    auto bytes = file.Read(position, count);
    if (!bytes)
    {
      Refuse("the file cannot be read.");
    }
    return std::move(*bytes);
  }

  std::string Take(std::uint64_t count)
  {
    std::string bytes = Peek(count);
    position += count;
    return bytes;
  }

  static std::uint32_t Decode(std::string bytes, Encoding encoding)
  {
    if (encoding.bigEndian)
    {
      std::reverse(bytes.begin(), bytes.end());
    }
    return static_cast<std::uint32_t>(DecodeLittleEndian(bytes));
  }

  /// Tells the encoding from the next element, since a meta group may be absent or wrong.
  Encoding GuessEncoding(bool declaredBigEndian)
  {
    const std::string bytes = Peek(kTagSize + 2);
    // An image's first group is below 0x0100, so only group 0 reads the same both ways.
    const std::uint64_t group = DecodeLittleEndian(bytes.substr(0, 2));
    return {IsVr(bytes.substr(kTagSize)), group == 0 ? declaredBigEndian : group > 0xFF};
  }

  Header ReadHeader(Encoding encoding)
  {
    const std::string bytes = Take(kTagSize + 4);
    Header header;
    header.tag = Decode(bytes.substr(0, 2), encoding) << 16 | Decode(bytes.substr(2, 2), encoding);
    header.length = Decode(bytes.substr(kTagSize), encoding);
    if (header.tag >> 16 == kItemGroup)
    {
      return header;
    }

    const std::string vr = bytes.substr(kTagSize, 2);
    if (!onlyImplicit && IsVr(vr) != encoding.explicitVr)
    {
      throw CannotFollow();
    }
    if (encoding.explicitVr)
    {
      header.vr = vr;
      header.length = Decode(IsLongVr(vr) ? Take(4) : bytes.substr(kTagSize + 2), encoding);
    }
    else if (header.length == 13 && header.tag != kManufacturer && header.tag != kInstitutionName)
    {
      // Some scanners wrote 13 for 10, so GDCM reads it that way in all but these two elements.
      header.length = 10;
    }
    return header;
  }

  /// Passes the meta group, if there is one, and returns the transfer syntax that it names.
  std::string ReadMetaGroup()
  {
    const Encoding encoding = {GuessEncoding(false).explicitVr, false};
    std::string syntax;
    while (Decode(Peek(2), encoding) == kMetaGroup)
    {
      const Header header = ReadHeader(encoding);
      if (header.tag == kTransferSyntax)
      {
        syntax = Peek(header.length);
      }
      Skip(header.length);
    }
    return syntax.substr(0, syntax.find_first_not_of("0123456789."));
  }

  void CheckDataSet(Encoding encoding, bool compressed)
  {
    std::map<std::uint32_t, std::uint64_t> announced;
    bool hasPixels = false;
    // Like GDCM, overlook stray bytes at the end that are too few for a tag.
    while (file.Holds(position, kTagSize))
    {
      const Header header = ReadHeader(encoding);
      if (header.tag == kRows || header.tag == kColumns || header.tag == kBitsAllocated)
      {
        announced.emplace(header.tag, Decode(Peek(2), encoding));
      }
      else if (header.tag == kPixelData)
      {
        hasPixels = header.length > 0;
        const auto imageBits = announced[kRows] * announced[kColumns] * announced[kBitsAllocated];
        if (!compressed && header.length != kUndefinedLength && header.length * 8ULL < imageBits)
        {
          Refuse("the pixel data is smaller than Rows x Columns.");
        }
      }
      SkipValue(header, encoding, 0);
    }
    if (!hasPixels)
    {
      Refuse("the file ends without pixel data.");
    }
  }

  void SkipValue(const Header& element, Encoding encoding, int depth)
  {
    if (element.length != kUndefinedLength && element.vr != "SQ")
    {
      Skip(element.length);
      return;
    }
    if (depth == kMaximumDepth)
    {
      Refuse("its sequences are nested too deeply.");
    }

    const Encoding inner = element.vr == "UN" ? Encoding{false, encoding.bigEndian} : encoding;
    const auto skipElement = [&](const Header& nested) { SkipValue(nested, inner, depth + 1); };
    const auto skipItem = [&](const Header& item)
    {
      if (item.tag != kItem)
      {
        throw CannotFollow();
      }
      if (element.tag == kPixelData)
      {
        Skip(item.length); // A fragment of compressed pixels.
      }
      else
      {
        ForEachPart(item.length, kItemEnd, inner, skipElement);
      }
    };
    ForEachPart(element.length, kSequenceEnd, inner, skipItem);
  }

  /// Hands `skipPart` each header of a sequence or an item, up to its length or its delimiter.
  template <typename SkipPart>
  void ForEachPart(std::uint32_t length, std::uint32_t delimiter, Encoding encoding,
                   const SkipPart& skipPart)
  {
    const bool delimited = length == kUndefinedLength;
    Require(delimited ? 0 : length);
    const std::uint64_t end = position + length;
    while (delimited || position < end)
    {
      const Header header = ReadHeader(encoding);
      if (header.tag == delimiter)
      {
        return;
      }
      skipPart(header);
    }
  }

  BinaryFile& file;
  std::uint64_t position = 0;
  bool onlyImplicit = false; ///< Then two bytes that spell a VR can only be part of a length.
};

} // namespace

void CheckDicomFraming(const std::string& path)
{
  BinaryFile file(path);
  if (!file.IsOpen())
  {
    return;
  }
  try
  {
    FramingCheck(file).Run();
  }
  catch (const CannotFollow&)
  {
    // GDCM reads many irregular files, so this is no reason to refuse one.
  }
}

} // namespace shinlab
