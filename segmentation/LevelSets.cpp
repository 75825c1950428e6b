/*
 * Segments a region of the slice with a geodesic active contour that settles on strong edges. A
 * feature image made from the gradient of the smoothed slice tells the contour where those edges
 * are. The contour starts either from a given mask or from a region that fast marching grows
 * around a seed. Both ways end in SegmentWithGeodesicActiveContour, which returns a mask with the
 * caller's inside value.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

#include <itkFastMarchingImageFilter.h>
#include <itkGeodesicActiveContourLevelSetImageFilter.h>
#include <itkGradientMagnitudeRecursiveGaussianImageFilter.h>
#include <itkSigmoidImageFilter.h>

#include <iostream>

namespace shinlab
{
namespace
{

/// The lowest level-set value that counts as inside the contour.
constexpr float kLevelSetLowerThreshold = -1000.0F;

/// An image that is near 0 on the strong edges of the slice and near 1 where it is flat.
FloatImage::Pointer FeatureImage(const LegScanAnalysis& analysis)
{
  const auto gradient =
      itk::GradientMagnitudeRecursiveGaussianImageFilter<FloatImage, FloatImage>::New();
  gradient->SetInput(analysis.SmoothImage(analysis.inputImage, Diffusion));
  gradient->SetSigma(analysis.smoothingSigma);

  const auto sigmoid = itk::SigmoidImageFilter<FloatImage, FloatImage>::New();
  sigmoid->SetInput(OutputOf(gradient));
  // Alpha has to be negative for strong edges to end up near 0. With alpha -2 and beta 10, a
  // gradient of 10 gives 0.5 and one of 16 gives 1 / (1 + e^3), about 0.05.
  sigmoid->SetAlpha(analysis.sigmoidAlpha);
  sigmoid->SetBeta(analysis.sigmoidBeta);
  sigmoid->SetOutputMinimum(0);
  sigmoid->SetOutputMaximum(1);
  return OutputOf(sigmoid);
}

} // namespace

LabelImage::Pointer LegScanAnalysis::SegmentWithLevelSetFromSeed(Index seed,
                                                                 Label insideLabel) const
{
  // Serves both stages: as the speed of the marching front, which slows down near edges, and as
  // the edge map of the contour that starts from the grown region.
  const auto feature = FeatureImage(*this);
  const auto region =
      GrowFastMarchingRegion(feature, seed, static_cast<float>(fastMarchingStoppingTime));
  std::cout << "FM-based ROI generation." << std::endl;
  return SegmentWithGeodesicActiveContour(region, feature, insideLabel);
}

LabelImage::Pointer
LegScanAnalysis::SegmentWithLevelSetFromMask(const LabelImage::Pointer& initialMask,
                                             Label insideLabel) const
{
  // The inside value of the mask does not matter, because SignedDistance only tells zero from
  // non-zero.
  return SegmentWithGeodesicActiveContour(initialMask, FeatureImage(*this), insideLabel);
}

LabelImage::Pointer LegScanAnalysis::GrowFastMarchingRegion(const FloatImage::Pointer& speed,
                                                            Index seed, float stopTime)
{
  using FastMarching = itk::FastMarchingImageFilter<FloatImage, FloatImage>;

  FastMarching::NodeType start;
  // The front leaves the seed at time 0, so the value of each pixel is its arrival time.
  start.SetValue(0);
  start.SetIndex(seed);
  const auto trialPoints = FastMarching::NodeContainer::New();
  trialPoints->InsertElement(0, start);
  std::cout << "FM stop time: " << stopTime << std::endl;

  const auto marching = FastMarching::New();
  marching->SetTrialPoints(trialPoints);
  marching->SetInput(speed);
  marching->SetStoppingValue(stopTime);
  marching->SetOutputSize(speed->GetBufferedRegion().GetSize());
  // Pixels that the front has not reached hold a very large value, so the upper bound leaves them
  // out.
  return Threshold(OutputOf(marching), 0, stopTime, kMaskInsideValue);
}

LabelImage::Pointer
LegScanAnalysis::SegmentWithGeodesicActiveContour(const LabelImage::Pointer& initialMask,
                                                  const FloatImage::Pointer& feature,
                                                  Label insideLabel) const
{
  const auto contour =
      itk::GeodesicActiveContourLevelSetImageFilter<FloatImage, FloatImage, float>::New();
  // The evolution ends at whichever comes first, an RMS change below this limit or the maximum
  // number of iterations. The console output below shows both limits next to the values reached.
  contour->SetMaximumRMSError(levelSetMaxRmsError);
  contour->SetNumberOfIterations(levelSetMaxIterations);
  contour->SetPropagationScaling(propagationScaling);
  contour->SetCurvatureScaling(curvatureScaling);
  contour->SetAdvectionScaling(advectionScaling);
  contour->SetIsoSurfaceValue(0);
  // The filter expects negative values inside the start contour, which is how SignedDistance signs
  // them.
  contour->SetInput(SignedDistance(initialMask));
  contour->SetFeatureImage(feature);
  const auto levelSet = OutputOf(contour);

  std::cout << "Geodesic active contours." << std::endl;
  std::cout << "Propagation factor = " << propagationScaling
            << ", Curvature factor = " << curvatureScaling
            << ", Advection factor = " << advectionScaling << std::endl;
  std::cout << "Level set segmentation completed." << std::endl;
  std::cout << "Max. no. iterations: " << contour->GetNumberOfIterations()
            << ",Max. RMS error: " << contour->GetMaximumRMSError() << std::endl;
  std::cout << "# of iterations: " << contour->GetElapsedIterations()
            << ",RMS change: " << contour->GetRMSChange() << std::endl;

  // The contour is the zero level with negative values inside: -3.5 belongs to the region, 0.2
  // does not.
  const auto region = Threshold(levelSet, kLevelSetLowerThreshold, 0, insideLabel);
  std::cout << "Level set-based segmentation, done." << std::endl;
  return region;
}

} // namespace shinlab
