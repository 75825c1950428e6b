/*
 * Reads checked numbers from a raw scan. The typed readers all go through ReadBytes, so a failed
 * read and an implausible header value end in the same thrown C string.
 */
#include "control/RawScanFile.h"

#include <cstring>
#include <utility>

namespace shinlab
{

RawScanFile::RawScanFile(const std::string& path) : file(path)
{
  if (!file.IsOpen())
  {
    throw "Unable to open image file for reading";
  }
}

void RawScanFile::Require(bool condition)
{
  if (!condition)
  {
    throw "Unrecognized input file format.";
  }
}

std::string RawScanFile::ReadBytes(std::uint64_t offset, std::uint64_t count)
{
  auto bytes = file.Read(offset, count);
  Require(bytes.has_value());
  return std::move(*bytes);
}

std::uint16_t RawScanFile::ReadUInt16(std::uint64_t offset)
{
  return static_cast<std::uint16_t>(DecodeLittleEndian(ReadBytes(offset, sizeof(std::uint16_t))));
}

std::int32_t RawScanFile::ReadInt32(std::uint64_t offset)
{
  // The cast restores the sign, so a length with its top bit set turns negative and fails the
  // minimum in ReadBlockLength.
  return static_cast<std::int32_t>(DecodeLittleEndian(ReadBytes(offset, sizeof(std::int32_t))));
}

double RawScanFile::ReadDouble(std::uint64_t offset)
{
  const std::uint64_t bits = DecodeLittleEndian(ReadBytes(offset, sizeof(double)));
  double number = 0;
  // Copying the bits reinterprets them as a double without breaking the aliasing rules.
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

std::int32_t RawScanFile::ReadHeaderSize()
{
  const std::int32_t size = ReadInt32(RawScanHeader::kSizeOffset);
  Require(size == RawScanHeader::kSize);
  return size;
}

// The minimum keeps fixed offsets inside their block and stops a negative length from wrapping the
// unsigned offsets added to it.
std::int32_t RawScanFile::ReadBlockLength(std::uint64_t offset, std::int32_t minimum)
{
  const std::int32_t length = ReadInt32(offset);
  Require(length >= minimum);
  return length;
}

} // namespace shinlab
