#pragma once

#include "tests/support/Slice.h"

namespace shinlab::test
{

/// A disc of one density. Lengths are millimetres from the middle of the slice.
struct Disc
{
  double x, y, radius, density;

  double Area() const { return 3.141592653589793 * radius * radius; }
};

/// Discs in air, each painted over those before it.
struct Phantom
{
  double air = 0;
  std::vector<Disc> discs;

  /// The densities as a scanner would see them: a square slice, blurred, with noise.
  Slice Scan(int size, double pixelSize) const;
  /// The same as the bytes of a raw scan file, for the default calibration.
  std::string RawFile(int size, double pixelSize) const;
};

/// The lower leg, in the densities of a calibrated raw scan.
namespace lower_leg
{
constexpr double kAir = -322;
constexpr Disc kFat = {0, 0, 48, -15};
constexpr Disc kMuscle = {0, 0, 41, 75};

constexpr Disc kFatPocket = {0, 25, 5, -15};
constexpr Disc kTibia = {-12, -16, 13, 1100};
constexpr Disc kTibiaMarrow = {-12, -16, 7.5, 0};
constexpr Disc kFibula = {20, 10, 6, 1100};
constexpr Disc kFibulaMarrow = {20, 10, 3, 0};

constexpr Disc kDistalTibia = {-8, -4, 19, 950};
constexpr Disc kDistalTibiaCore = {-8, -4, 17.5, 220};
constexpr Disc kDistalFibula = {25, 8, 7, 950};
constexpr Disc kDistalFibulaCore = {25, 8, 5.5, 220};

/// The 38 % and 66 % sites: thick cortical rings around marrow.
Phantom Shaft();
/// The 4 % site: thin shells around trabecular bone.
Phantom Distal();
} // namespace lower_leg

/// The thighs, in Hounsfield units. The discs are those of a leg in the middle of the slice.
namespace thigh
{
constexpr double kAir = -1000;
constexpr Disc kFat = {0, 0, 75, -100};
constexpr Disc kMuscle = {0, 0, 58, 55};
constexpr Disc kFatPocket = {15, 25, 10, -100};
constexpr Disc kFemur = {-5, -15, 15, 1300};
constexpr Disc kMarrow = {-5, -15, 8, -60};

/// Millimetres from the middle of the slice to the middle of either leg.
constexpr double kLegOffset = 90;

/// The left leg at +kLegOffset, and a smaller right leg at -kLegOffset.
Phantom BothLegs();
} // namespace thigh

} // namespace shinlab::test
