/*
 * Smooths a density image into a float image, with a median filter for Median and with
 * edge-preserving diffusion for any other mode. The k-means classification uses the first, the
 * feature image of the level sets the second.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

#include <itkCurvatureAnisotropicDiffusionImageFilter.h>
#include <itkMedianImageFilter.h>

#include <iostream>

namespace shinlab
{
namespace
{

/// Pixels. ITK holds a whole window for each thread, and far larger ones exhaust the memory.
constexpr std::int32_t kMaximumMedianRadius = 1000;

constexpr unsigned int kDiffusionIterations = 20;
// ITK warns about steps above spacing / 2^(dimension + 1), which is 0.125 for a 2D image with a
// spacing of 1. A finer spacing lowers that limit.
constexpr double kDiffusionTimeStep = 0.0325;
constexpr double kDiffusionConductance = 2.0;

} // namespace

FloatImage::Pointer LegScanAnalysis::SmoothImage(const DensityImage::Pointer& image,
                                                 SmoothingMode mode) const
{
  if (mode == Median)
  {
    if (medianRadius > kMaximumMedianRadius)
    {
      throw itk::ExceptionObject(__FILE__, __LINE__, "MedianFilterRadius is too large.",
                                 ITK_LOCATION);
    }
    const auto median = itk::MedianImageFilter<DensityImage, FloatImage>::New();
    median->SetInput(image);
    // The radius counts pixels on each side of the centre, so 2 gives a window of 5 x 5.
    median->SetRadius(medianRadius);
    median->Update();
    std::cout << "Median filtering completed." << std::endl;
    return median->GetOutput();
  }

  const auto diffusion =
      itk::CurvatureAnisotropicDiffusionImageFilter<DensityImage, FloatImage>::New();
  diffusion->SetInput(image);
  diffusion->SetNumberOfIterations(kDiffusionIterations);
  diffusion->SetTimeStep(kDiffusionTimeStep);
  diffusion->SetConductanceParameter(kDiffusionConductance);
  diffusion->Update();
  std::cout << "Non-linear diffusion filtering completed." << std::endl;
  return diffusion->GetOutput();
}

} // namespace shinlab
