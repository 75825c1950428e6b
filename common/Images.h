#pragma once

#include <itkImage.h>

#include <cstdint>

namespace shinlab
{

/// A slice, in calibrated density units.
using DensityImage = itk::Image<std::int16_t, 2>;

/// A TissueLabel, or a value of a mask.
using Label = std::uint8_t;

/// Tissue labels, k-means classes, numbered objects or a mask.
using LabelImage = itk::Image<Label, 2>;

/// A smoothed slice, a feature image or a distance map.
using FloatImage = itk::Image<float, 2>;

/// A pixel's position. It is no buffer offset: padded and cropped images do not start at (0, 0).
using Index = itk::Index<2>;

} // namespace shinlab
