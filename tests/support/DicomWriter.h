#pragma once

#include "tests/support/Slice.h"

#include <optional>

namespace shinlab::test
{

/// The content of a CT slice, stored unsigned with a rescale intercept of -1024.
struct DicomScan
{
  enum Syntax
  {
    ImplicitLittleEndian,
    ExplicitLittleEndian,
    ExplicitBigEndian,
    RunLengthEncoded
  };

  Slice slice = {4, 2, 0.5, {-1000, -500, -1, 0, 1, 500, 1000, 3000}}; ///< Hounsfield units.
  Syntax syntax = ExplicitLittleEndian;
  std::optional<Syntax> declaredSyntax; ///< What the meta group says, if not the truth.
  bool hasPreamble = true;
  bool hasMetaGroup = true;

  // An empty text leaves its attribute out.
  std::string patientId = "12345";
  std::string acquisitionDate = "20240131";
  std::string position = "-187.5\\-120\\33.25";

  /// The file, with birth date 19800517, nested sequences of both kinds of length, and an icon.
  std::string Bytes() const;
};

} // namespace shinlab::test
