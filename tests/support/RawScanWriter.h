#pragma once

#include "tests/support/Slice.h"

namespace shinlab::test
{

/// The content of a raw scan file; by default, a scanner's usual header and twelve pixels.
struct RawScan
{
  Slice slice = {4, 3, 0.5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}; ///< Raw values.
  int scanBlockLength = 1069;
  int subjectBlockLength = 444;
  int sizeBlockLength = 88;
  int nameLength = 5;
  std::string name = "Smith";

  /// The file, with header tag 5, image origin 12.5, scan date 20240131, gender 2, subject number
  /// 4711 and birth date 19800517.
  std::string Bytes() const;
};

} // namespace shinlab::test
