/*
 * Wraps ITK filters as plain functions from image to image, so that segmentation code need not set
 * up pipelines. Masks use 0 for background and a nonzero value for foreground. Erosion and
 * dilation share one ball, so one followed by the other forms a matching opening or closing.
 */
#include "segmentation/ImageOperations.h"

#include <itkBinaryBallStructuringElement.h>
#include <itkBinaryDilateImageFilter.h>
#include <itkBinaryErodeImageFilter.h>
#include <itkBinaryThresholdImageFilter.h>
#include <itkConnectedComponentImageFilter.h>
#include <itkGrayscaleFillholeImageFilter.h>
#include <itkRelabelComponentImageFilter.h>
#include <itkSignedMaurerDistanceMapImageFilter.h>

namespace shinlab
{
namespace
{

using Ball = itk::BinaryBallStructuringElement<Label, 2>;

// In pixels, not millimetres, so the physical reach changes with the pixel size.
constexpr itk::SizeValueType kBallRadius = 2;

// `inside` must be the value that the mask's foreground carries, because the filter treats only
// that value as the object.
template <typename Filter>
LabelImage::Pointer ApplyBall(const LabelImage* mask, Label inside)
{
  Ball ball;
  ball.SetRadius(kBallRadius);
  ball.CreateStructuringElement();

  const auto filter = Filter::New();
  filter->SetInput(mask);
  filter->SetKernel(ball);
  filter->SetForegroundValue(inside);
  return OutputOf(filter);
}

} // namespace

// Both bounds are inclusive, so equal bounds select a single label. ITK throws if the lower one
// exceeds the upper.
template <typename Image>
LabelImage::Pointer Threshold(const itk::SmartPointer<Image>& image,
                              typename Image::PixelType lower, typename Image::PixelType upper,
                              Label inside)
{
  const auto filter = itk::BinaryThresholdImageFilter<Image, LabelImage>::New();
  filter->SetInput(image);
  filter->SetLowerThreshold(lower);
  filter->SetUpperThreshold(upper);
  filter->SetInsideValue(inside);
  filter->SetOutsideValue(0);
  return OutputOf(filter);
}

// The template's body is visible only here, so each further image type needs its own instantiation
// or callers fail to link.
template LabelImage::Pointer Threshold(const LabelImage::Pointer&, Label, Label, Label);
template LabelImage::Pointer Threshold(const DensityImage::Pointer&, std::int16_t, std::int16_t,
                                       Label);
template LabelImage::Pointer Threshold(const FloatImage::Pointer&, float, float, Label);

LabelImage::Pointer Components(const LabelImage* mask)
{
  const auto filter = itk::ConnectedComponentImageFilter<LabelImage, LabelImage, LabelImage>::New();
  filter->SetInput(mask);
  filter->SetMaskImage(mask);
  // Pixels that touch only at a corner count as connected, so a thin diagonal strand stays one
  // component.
  filter->SetFullyConnected(true);
  if (mask->GetLargestPossibleRegion().GetSize(1) == 1)
  {
    // The filter crashes when its threads have to share a single row.
    filter->SetNumberOfThreads(1);
  }
  return OutputOf(filter);
}

// Numbers components by falling size: sizes of 500, 20 and 90 pixels get the ranks 1, 3 and 2.
// Background stays 0, so an empty mask yields only zeros.
LabelImage::Pointer RankedComponents(const LabelImage* mask)
{
  const auto filter = itk::RelabelComponentImageFilter<LabelImage, LabelImage>::New();
  filter->SetInput(Components(mask));
  return OutputOf(filter);
}

// Raises background that is fully enclosed to the value around it. Background connected to the
// image border is not a hole and stays 0.
LabelImage::Pointer FillHoles(const LabelImage* mask)
{
  const auto filter = itk::GrayscaleFillholeImageFilter<LabelImage, LabelImage>::New();
  filter->SetInput(mask);
  return OutputOf(filter);
}

LabelImage::Pointer Erode(const LabelImage* mask, Label inside)
{
  return ApplyBall<itk::BinaryErodeImageFilter<LabelImage, LabelImage, Ball>>(mask, inside);
}

LabelImage::Pointer Dilate(const LabelImage* mask, Label inside)
{
  return ApplyBall<itk::BinaryDilateImageFilter<LabelImage, LabelImage, Ball>>(mask, inside);
}

// Distances are negative inside the mask and positive outside, in squared physical units: a pixel
// 3 mm outside holds 9. Thresholds must therefore be squared as well.
FloatImage::Pointer SignedDistance(const LabelImage* mask)
{
  const auto filter = itk::SignedMaurerDistanceMapImageFilter<LabelImage, FloatImage>::New();
  filter->SetInput(mask);
  filter->SetUseImageSpacing(true);
  filter->SetSquaredDistance(true);
  return OutputOf(filter);
}

LabelImage::Pointer BlankImage(const itk::ImageBase<2>* model)
{
  const auto image = LabelImage::New();
  // Spacing, origin and region all match the model, including a start index such as -5 after
  // padding, so one index addresses the same place in both images.
  image->CopyInformation(model);
  image->SetRegions(model->GetLargestPossibleRegion());
  image->Allocate();
  // Allocate leaves the pixels uninitialised.
  image->FillBuffer(0);
  return image;
}

// Lists the matches in the order in which ForEachPixel visits them; a label that does not occur
// gives an empty vector.
std::vector<Index> IndicesOf(LabelImage* image, Label wanted)
{
  std::vector<Index> indices;
  ForEachPixel(image,
               [&](Label label, const Index& index)
               {
                 if (label == wanted)
                 {
                   indices.push_back(index);
                 }
               });
  return indices;
}

} // namespace shinlab
