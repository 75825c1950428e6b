#pragma once

#include "tests/support/Slice.h"

#include <optional>

namespace shinlab::test
{

// SOP classes.
inline const std::string kCtImage = "1.2.840.10008.5.1.4.1.1.2";
inline const std::string kEnhancedCtImage = "1.2.840.10008.5.1.4.1.1.2.1";
inline const std::string kSecondaryCapture = "1.2.840.10008.5.1.4.1.1.7";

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
  std::string sopClass = kCtImage;

  // An empty text leaves its attribute out.
  std::string patientId = "12345";
  std::string acquisitionDate = "20240131";
  std::string position = "-187.5\\-120\\33.25";
  std::optional<std::string> pixelSpacing; ///< If not the slice's pixel size on both axes.
  std::string nominalSpacing;              ///< Nominal Scanned Pixel Spacing.
  std::string frameSpacing;                ///< Pixel Spacing in the frame's functional groups.

  /// The file, with birth date 19800517, nested sequences of both kinds of length, and an icon.
  std::string Bytes() const;
};

} // namespace shinlab::test
