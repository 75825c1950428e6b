// Writes full-size synthetic scans of all sites into the working directory.

#include "tests/support/DicomWriter.h"
#include "tests/support/Phantoms.h"

#include <fstream>

namespace
{

void Write(const char* name, const std::string& bytes)
{
  std::ofstream file;
  // Set before opening, so that a failure to open, write or close throws instead of leaving a
  // short file unnoticed.
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.open(name, std::ios::binary);
  file << bytes;
  // Closing here flushes with errors reported; the destructor would swallow them.
  file.close();
}

} // namespace

int main()
{
  using namespace shinlab::test;

  Write("tibia4.raw", lower_leg::Distal().RawFile(680, 0.4));
  const std::string shaft = lower_leg::Shaft().RawFile(680, 0.4);
  Write("tibia38.raw", shaft);
  Write("tibia66.raw", shaft);

  DicomScan thighs;
  // The slice is 384 mm wide, and the legs reach 165 mm from its middle.
  thighs.slice = thigh::BothLegs().Scan(512, 0.75);
  Write("thighs.dcm", thighs.Bytes());
}
