#pragma once

#include "tests/support/Fixture.h"
#include "tests/support/Phantoms.h"

#include <map>

namespace shinlab::test
{

/// A report, read by its column widths.
class Report
{
public:
  explicit Report(const std::string& path);

  /// The cell under `title`, without its padding.
  const std::string& Text(const std::string& title) const { return cells.at(title); }
  double Number(const std::string& title) const { return std::stod(Text(title)); }
  /// The area of a tissue such as "4-COR_BO".
  double Area(const std::string& tissue) const { return Number(tissue + "[Area(mm^2)]"); }
  /// The mean density of a tissue.
  double Density(const std::string& tissue) const { return Number(tissue + "[Den.M.]"); }
  /// Expects the measurement columns of just these tissues, in this order.
  void ExpectTissues(const std::vector<std::string>& tissues) const;

private:
  std::vector<std::string> titles;
  std::map<std::string, std::string> cells;
};

/// The text of a report, less its last cell, which is the elapsed time.
std::string WithoutElapsedTime(const std::string& report);

/// How many pixels hold each value.
std::map<int, int> Histogram(const DensityImage* image);

/// The pixel at a position of a phantom, in an image of its whole slice.
int PixelAt(const DensityImage* image, double x, double y);

/// The area of the band in which a blurred outline may fall on either side: `width` millimetres
/// along the disc's circumference.
double Rim(const Disc& disc, double width);

/// Expects the run step's account of an ITK exception, an empty report and no label image.
void ExpectSiteFailure(const Console& console, const std::string& description,
                       const std::string& outputBaseName);

/// A label image drawn with one hexadecimal digit a pixel and "." for 0. Like a padded scan, it
/// starts at index (-5, -5).
LabelImage::Pointer Draw(const std::vector<std::string>& rows);

/// The inverse of Draw; any value above 15 is shown as "F".
std::vector<std::string> Rows(const LabelImage* image);

/// An image of one density with the geometry of `model`.
DensityImage::Pointer UniformDensity(const LabelImage* model, std::int16_t density);

} // namespace shinlab::test
