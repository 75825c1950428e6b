#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace shinlab::test
{

/// The pixels of a synthetic scan, row by row.
struct Slice
{
  int width = 0;
  int height = 0;
  double pixelSize = 0; ///< Millimetres.
  std::vector<std::int16_t> values;
};

/// The low `count` bytes of `number`, least significant first.
inline std::string LittleEndian(std::uint64_t number, std::size_t count)
{
  std::string bytes;
  for (; bytes.size() < count; number >>= 8)
  {
    bytes += static_cast<char>(number & 0xFF);
  }
  return bytes;
}

} // namespace shinlab::test
