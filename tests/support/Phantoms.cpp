/*
 * Turns lists of discs into noisy pixel grids. Scan samples the blurred density at each pixel,
 * adds noise and rounds; RawFile maps that slice back to raw scanner values. The functions at the
 * end supply the discs from the outside in, because a later disc hides an earlier one.
 */
#include "tests/support/Phantoms.h"

#include "tests/support/RawScanWriter.h"

#include <cmath>
#include <random>

namespace shinlab::test
{
namespace
{

double DensityAt(const Phantom& phantom, double x, double y)
{
  double density = phantom.air;
  // Runs through all discs without stopping, so the last one that contains the point wins; marrow
  // has to follow its bone.
  for (const Disc& disc : phantom.discs)
  {
    if ((x - disc.x) * (x - disc.x) + (y - disc.y) * (y - disc.y) <= disc.radius * disc.radius)
    {
      density = disc.density;
    }
  }
  return density;
}

/// The mean of the 3 x 3 pixels around a point, weighted 1-2-1 on both axes.
double BlurredDensityAt(const Phantom& phantom, double x, double y, double pixelSize)
{
  double sum = 0;
  // Naming 0 twice gives the double weight. That makes 16 samples, four of them at the centre,
  // hence the division by 16.
  for (const int row : {-1, 0, 0, 1})
  {
    for (const int column : {-1, 0, 0, 1})
    {
      sum += DensityAt(phantom, x + column * pixelSize, y + row * pixelSize);
    }
  }
  return sum / 16;
}

/// Bell-shaped noise with a standard deviation of 8.6, the same with every standard library.
double Noise(std::mt19937& random)
{
  const auto first = random() % 21;
  const auto second = random() % 21;
  // The sum runs from 0 to 40, the result from -20 to 20. Converting before subtracting matters,
  // as an unsigned sum below 20 would wrap around.
  return static_cast<double>(first + second) - 20;
}

} // namespace

Slice Phantom::Scan(int size, double pixelSize) const
{
  Slice slice = {size, size, pixelSize, {}};
  // Default seeding makes every call yield the same noise.
  std::mt19937 random;
  // Size 4 runs from -2 to 1 and size 5 from -2 to 2, so the phantom's middle lies at index size /
  // 2, which PixelAt relies on.
  for (int row = -size / 2; row < size - size / 2; ++row)
  {
    for (int column = -size / 2; column < size - size / 2; ++column)
    {
      const double density =
          BlurredDensityAt(*this, column * pixelSize, row * pixelSize, pixelSize);
      slice.values.push_back(static_cast<std::int16_t>(std::lround(density + Noise(random))));
    }
  }
  return slice;
}

std::string Phantom::RawFile(int size, double pixelSize) const
{
  RawScan scan;
  scan.slice = Scan(size, pixelSize);
  for (std::int16_t& value : scan.slice.values)
  {
    // Inverts density = 1.724 * raw - 322: air at -322 becomes 0, bone at 1100 becomes 825.
    value = static_cast<std::int16_t>(std::lround((value + 322) / 1.724));
  }
  return scan.Bytes();
}

Phantom lower_leg::Shaft()
{
  return {kAir, {kFat, kMuscle, kFatPocket, kTibia, kTibiaMarrow, kFibula, kFibulaMarrow}};
}

Phantom lower_leg::Distal()
{
  return {kAir, {kFat, kMuscle, kDistalTibia, kDistalTibiaCore, kDistalFibula, kDistalFibulaCore}};
}

Phantom thigh::BothLegs()
{
  Phantom phantom = {kAir, {}};
  for (const Disc& disc : {kFat, kMuscle, kFatPocket, kFemur, kMarrow})
  {
    phantom.discs.push_back({kLegOffset + disc.x, disc.y, disc.radius, disc.density});
    // Mirrored and shrunk to nine tenths, though the centres are not moved inwards: the femur lies
    // at x = -85 with radius 13.5.
    phantom.discs.push_back({-kLegOffset - disc.x, disc.y, 0.9 * disc.radius, disc.density});
  }
  return phantom;
}

} // namespace shinlab::test
