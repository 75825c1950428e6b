#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace shinlab
{

/// A file that is read by offset and never beyond its end.
class BinaryFile
{
public:
  explicit BinaryFile(const std::string& path);

  /// False for a file that is missing, unreadable or not a regular file.
  bool IsOpen() const { return stream.is_open(); }
  /// The file's length in bytes.
  std::uint64_t Size() const { return size; }
  /// Whether `count` bytes from `offset` on lie inside the file.
  bool Holds(std::uint64_t offset, std::uint64_t count) const;
  /// The `count` bytes from `offset` on, or nothing if they are not all there.
  std::optional<std::string> Read(std::uint64_t offset, std::uint64_t count);

private:
  std::ifstream stream;
  std::uint64_t size = 0;
};

/// The unsigned number in up to eight bytes, least significant first.
inline std::uint64_t DecodeLittleEndian(std::string_view bytes)
{
  std::uint64_t number = 0;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
  {
    number = number << 8 | static_cast<unsigned char>(*byte);
  }
  return number;
}

} // namespace shinlab
