#pragma once

#include "control/BinaryFile.h"

#include <cstdint>
#include <string>

namespace shinlab
{

/// The layout of a raw scan: two words, three blocks that each begin with their own length, and,
/// from byte kSize on whatever the blocks add up to, the pixels. All numbers are little-endian.
namespace RawScanHeader
{
constexpr std::int32_t kSize = 1609;

// Offsets in the file.
constexpr std::uint64_t kTagOffset = 0;
constexpr std::uint64_t kSizeOffset = 4;
constexpr std::uint64_t kScanBlockOffset = 8;

// Offsets in block 1. The date is counted back from the block's end.
constexpr std::uint64_t kPixelSizeOffset = 4;
constexpr std::uint64_t kImageOriginOffset = 24;
constexpr std::uint64_t kScanDateOffsetFromEnd = 91;
constexpr std::int32_t kMinimumScanBlockLength = 123;

// Offsets in block 2. The name is a length byte and kNameCapacity characters.
constexpr std::uint64_t kGenderOffset = 4;
constexpr std::uint64_t kSubjectNumberOffset = 10;
constexpr std::uint64_t kBirthDateOffset = 14;
constexpr std::uint64_t kNameOffset = 22;
constexpr std::size_t kNameCapacity = 40;
constexpr std::int32_t kMinimumSubjectBlockLength = 218;

// Offsets in block 3.
constexpr std::uint64_t kWidthOffset = 8;
constexpr std::uint64_t kHeightOffset = 10;
constexpr std::int32_t kMinimumSizeBlockLength = 12;
} // namespace RawScanHeader

/// A raw scan open for reading. Whatever is missing or cannot be right is thrown as a C string.
class RawScanFile
{
public:
  explicit RawScanFile(const std::string& path);

  /// Rejects the file unless `condition` holds.
  static void Require(bool condition);

  /// The file's length in bytes.
  std::uint64_t Size() const { return file.Size(); }
  /// The `count` bytes from `offset` on.
  std::string ReadBytes(std::uint64_t offset, std::uint64_t count);
  /// The unsigned 16-bit number at `offset`.
  std::uint16_t ReadUInt16(std::uint64_t offset);
  /// The signed 32-bit number at `offset`.
  std::int32_t ReadInt32(std::uint64_t offset);
  /// The IEEE 754 double at `offset`.
  double ReadDouble(std::uint64_t offset);
  /// The header's own size in bytes, which must be RawScanHeader::kSize.
  std::int32_t ReadHeaderSize();
  /// The length in bytes, at least `minimum`, of the block that starts at `offset`.
  std::int32_t ReadBlockLength(std::uint64_t offset, std::int32_t minimum);

private:
  BinaryFile file;
};

} // namespace shinlab
