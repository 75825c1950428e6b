#pragma once

#include "common/Images.h"

#include <itkImageRegionIteratorWithIndex.h>

#include <vector>

namespace shinlab
{

/// The inside value of a mask, unless it names another.
constexpr Label kForeground = 1;

/// The inside value of the level-set masks, the leg mask and the dilated fat.
constexpr Label kMaskInsideValue = 255;

/// The number of the largest object among RankedComponents.
constexpr Label kLargestRank = 1;

/// A mask that is `inside` where lower <= pixel <= upper and 0 elsewhere.
template <typename Image>
LabelImage::Pointer Threshold(const itk::SmartPointer<Image>& image,
                              typename Image::PixelType lower, typename Image::PixelType upper,
                              Label inside = kForeground);

/// The 8-connected objects of a mask, numbered from 1; more than 255 raise an ITK exception.
LabelImage::Pointer Components(const LabelImage* mask);

/// The Components of a mask, renumbered by decreasing size.
LabelImage::Pointer RankedComponents(const LabelImage* mask);

/// The mask with every area filled that cannot reach the border by edge-adjacent steps.
LabelImage::Pointer FillHoles(const LabelImage* mask);

/// The mask, whose inside value is `inside`, shrunk by a ball with a radius of 2 pixels.
LabelImage::Pointer Erode(const LabelImage* mask, Label inside);

/// The mask, whose inside value is `inside`, grown by a ball with a radius of 2 pixels.
LabelImage::Pointer Dilate(const LabelImage* mask, Label inside);

/// The squared distance in mm^2 to the border of the non-zero pixels, negative inside them.
FloatImage::Pointer SignedDistance(const LabelImage* mask);

/// An image of zeros with the geometry of `model`.
LabelImage::Pointer BlankImage(const itk::ImageBase<2>* model);

/// The indices of the pixels that hold `wanted`, in raster order.
std::vector<Index> IndicesOf(LabelImage* image, Label wanted);

/// Calls `visit(label, index)` for every pixel in raster order; it may assign to the label.
template <typename Visit>
void ForEachPixel(LabelImage* image, Visit visit)
{
  itk::ImageRegionIteratorWithIndex<LabelImage> pixel(image, image->GetBufferedRegion());
  for (; !pixel.IsAtEnd(); ++pixel)
  {
    visit(pixel.Value(), pixel.GetIndex());
  }
}

/// Sets every pixel to `newLabel` for which `isChosen(label, index)` holds.
template <typename Predicate>
void SetLabelWhere(LabelImage* image, Label newLabel, Predicate isChosen)
{
  ForEachPixel(image,
               [&](Label& label, const Index& index)
               {
                 if (isChosen(label, index))
                 {
                   label = newLabel;
                 }
               });
}

/// Runs a filter and returns its output, which outlives it.
template <typename Filter>
typename Filter::OutputImageType::Pointer OutputOf(const itk::SmartPointer<Filter>& filter)
{
  filter->Update();
  return filter->GetOutput();
}

} // namespace shinlab
