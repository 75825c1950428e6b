/*
 * Turns a text of key and value pairs into the typed settings of an analysis. The table starts
 * with defaults, accepted pairs overwrite single entries, and ApplyParameters then copies the
 * whole table into the members, so a file need only name what it changes. Integer settings are
 * range-checked before they enter the table, because casting an out-of-range float to an integer
 * is undefined.
 */
#include "common/LegScanAnalysis.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <locale>
#include <utility>

namespace shinlab
{
namespace
{

/// The positions in kParameterKeys.
enum Parameter : std::size_t
{
  DensitySlope,
  DensityIntercept,
  SmoothingSigma,
  MedianRadius,
  SigmoidBeta,
  SigmoidBetaAlphaRatio,
  FastMarchingStoppingTime,
  PropagationScaling,
  CurvatureScaling,
  AdvectionScaling,
  MaximumIterations,
  MaximumRmsError,
  SeparationAlgorithm,
  LegThreshold
};
// This catches a differing count but not a differing order, so enumerators, keys and default
// values must be moved together.
static_assert(LegThreshold + 1 == std::tuple_size_v<decltype(kParameterKeys)>);

/// Whether `value` can be truncated to the signed type `Integer`.
template <typename Integer>
bool Fits(float value)
{
  // The lowest value is a power of two and so exact as a float; the highest is not.
  const auto lowest = static_cast<float>(std::numeric_limits<Integer>::lowest());
  // For 32 bits the upper limit is 2147483648, excluded by the strict comparison. NaN fails both
  // comparisons.
  return lowest <= value && value < -lowest;
}

bool IsUsable(Parameter parameter, float value)
{
  switch (parameter)
  {
  case MedianRadius:
  case MaximumIterations:
    // The test is on the truncated value, so -0.5 passes as 0 while -1 is refused.
    return Fits<std::int32_t>(value) && std::trunc(value) >= 0;
  case SigmoidBetaAlphaRatio:
    // This value is the divisor of sigmoidAlpha.
    return value != 0;
  case SeparationAlgorithm:
    return Fits<std::int64_t>(value);
  case LegThreshold:
    return Fits<std::int32_t>(value);
  default:
    return true;
  }
}

} // namespace

void LegScanAnalysis::InitParameterTable()
{
  parameterCount = static_cast<std::int32_t>(kParameterKeys.size());
  parameterKeys.assign(kParameterKeys.begin(), kParameterKeys.end());
  parameterValues.assign(kDefaultParameterValues.begin(), kDefaultParameterValues.end());
  ApplyParameters();
}

// Returns true when the file cannot be read and false once it has been. Reading stops at the first
// pair whose value is not a number; a repeated key takes its last usable value.
bool LegScanAnalysis::ReadParameterFile(std::string path, bool verbose)
{
  SetParameterFile(std::move(path));

  std::ifstream file(parameterFile);
  file.imbue(std::locale::classic());
  // A folder opens like a file and fails only when read.
  file.peek();
  if (file.fail())
  {
    std::cout << "Cannot open " << parameterFile << ", will use default parameter values."
              << std::endl;
    return true;
  }

  std::string key;
  float value = 0;
  while (file >> key >> value)
  {
    const auto position =
        std::find(parameterKeys.begin(), parameterKeys.end(), key) - parameterKeys.begin();
    // The search ended without a match, so the key is unknown and its value is skipped.
    if (position == parameterCount)
    {
      continue;
    }
    const auto parameter = static_cast<Parameter>(position);
    if (!IsUsable(parameter, value))
    {
      std::cerr << "Ignoring unusable parameter " << key << ":" << value << std::endl;
      continue;
    }
    parameterValues[parameter] = value;
    if (verbose)
    {
      std::cout << key << ":" << value << std::endl;
    }
  }
  ApplyParameters();
  return false;
}

void LegScanAnalysis::ApplyParameters()
{
  densitySlope = parameterValues[DensitySlope];
  densityIntercept = parameterValues[DensityIntercept];
  smoothingSigma = parameterValues[SmoothingSigma];
  medianRadius = static_cast<std::int32_t>(parameterValues[MedianRadius]);
  sigmoidBeta = parameterValues[SigmoidBeta];
  // A beta of 100 with a ratio of 20 gives an alpha of -5.
  sigmoidAlpha = -(parameterValues[SigmoidBeta] / parameterValues[SigmoidBetaAlphaRatio]);
  fastMarchingStoppingTime = parameterValues[FastMarchingStoppingTime];
  propagationScaling = parameterValues[PropagationScaling];
  curvatureScaling = parameterValues[CurvatureScaling];
  advectionScaling = parameterValues[AdvectionScaling];
  levelSetMaxIterations = static_cast<std::int32_t>(parameterValues[MaximumIterations]);
  levelSetMaxRmsError = parameterValues[MaximumRmsError];
  // The detour through 64 bits keeps negative values defined. Only the low 16 bits count, so 65537
  // selects the same algorithm as 1.
  separationAlgorithm = static_cast<FatSeparationAlgorithm>(
      static_cast<std::uint16_t>(static_cast<std::int64_t>(parameterValues[SeparationAlgorithm])));
  legThreshold = static_cast<std::int32_t>(parameterValues[LegThreshold]);
}

} // namespace shinlab
