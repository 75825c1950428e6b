#include "tests/support/RawScanWriter.h"

#include <cstring>

namespace shinlab::test
{
namespace
{

std::string Float64(double number)
{
  std::uint64_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  return LittleEndian(bits, 8);
}

} // namespace

// The offsets are deliberately not the reader's constants, so that the tests check those.
std::string RawScan::Bytes() const
{
  // Unused bytes are not zero, so that reading the wrong one shows.
  std::string file(1609, '\x55');
  const auto put = [&](int offset, const std::string& bytes)
  { file.replace(offset, bytes.size(), bytes); };
  const int l1 = scanBlockLength;
  const int l2 = subjectBlockLength;

  put(0, LittleEndian(5, 4));
  put(4, LittleEndian(1609, 4));
  put(8, LittleEndian(l1, 4));
  put(12, Float64(slice.pixelSize));
  put(32, Float64(12.5));
  put(l1 - 83, LittleEndian(20240131, 4));
  put(l1 + 8, LittleEndian(l2, 4));
  put(l1 + 12, LittleEndian(2, 2));
  put(l1 + 18, LittleEndian(4711, 4));
  put(l1 + 22, LittleEndian(19800517, 4));
  put(l1 + 30, LittleEndian(nameLength, 1) + name + std::string(40 - name.size(), '\0'));
  put(l1 + l2 + 8, LittleEndian(sizeBlockLength, 4));
  put(l1 + l2 + 16, LittleEndian(slice.width, 2));
  put(l1 + l2 + 18, LittleEndian(slice.height, 2));

  for (const std::int16_t value : slice.values)
  {
    file += LittleEndian(value, 2);
  }
  return file;
}

} // namespace shinlab::test
