/*
 * Takes the file's length once, on opening, and checks each read against it before using the
 * stream.
 */
#include "control/BinaryFile.h"

#include <filesystem>

namespace shinlab
{

BinaryFile::BinaryFile(const std::string& path)
{
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  if (!error)
  {
    size = length;
    stream.open(path, std::ios::binary);
  }
}

bool BinaryFile::Holds(std::uint64_t offset, std::uint64_t count) const
{
  // Subtracts because offset + count could wrap around; of 10 bytes, offset 8 leaves 2, so count 3
  // fails.
  return offset <= size && count <= size - offset;
}

std::optional<std::string> BinaryFile::Read(std::uint64_t offset, std::uint64_t count)
{
  if (!Holds(offset, count))
  {
    return std::nullopt;
  }
  // Allocated only after the check, so a corrupt count cannot demand more memory than the file's
  // length.
  std::string bytes(count, '\0');
  stream.seekg(static_cast<std::streamoff>(offset));
  if (!stream.read(bytes.data(), static_cast<std::streamsize>(count)))
  {
    return std::nullopt;
  }
  return bytes;
}

} // namespace shinlab
