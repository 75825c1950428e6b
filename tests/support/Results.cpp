/*
 * Reads analysis results back for comparison and builds small images as input. Report cuts a
 * two-line table into cells by column width and looks them up by title. Draw and Rows convert
 * between label images and text, which keeps expected shapes readable, while the remaining helpers
 * count, locate or estimate pixels of a phantom's image.
 */
#include "tests/support/Results.h"

#include "segmentation/Report.h"

#include <algorithm>
#include <cmath>

namespace shinlab::test
{
namespace
{

// A character's position is its label value, so "." is 0 and "A" is 10.
const std::string kDigits = ".123456789ABCDEF";
constexpr std::size_t kSubjectColumns = 8;

std::string Cell(const std::string& line, std::size_t start, std::size_t width)
{
  std::string cell = line.substr(start, width);
  // Removes padding on the left only. For a blank cell the search returns npos, and erase then
  // empties it.
  return cell.erase(0, cell.find_first_not_of(' '));
}

} // namespace

Report::Report(const std::string& path)
{
  const auto lines = Lines(ReadFile(path));
  EXPECT_EQ(lines.size(), 2U);
  // These expectations do not stop the test, but at() throws if a line is missing, before the loop
  // could index it.
  EXPECT_EQ(lines.at(0).size(), lines.at(1).size());
  for (std::size_t start = 0; start < lines[0].size();)
  {
    // The count of titles so far is the index of the column being read. The first eight are 16
    // wide except the third, which is 26, as are all later ones; so the third starts at 32 and the
    // fourth at 58.
    const std::size_t width = titles.size() < kSubjectColumns && titles.size() != 2 ? 16 : 26;
    titles.push_back(Cell(lines[0], start, width));
    cells[titles.back()] = Cell(lines[1], start, width);
    start += width;
  }
}

void Report::ExpectTissues(const std::vector<std::string>& tissues) const
{
  std::vector<std::string> expected;
  for (const std::string& tissue : tissues)
  {
    // Shape columns of all tissues come first, then the density columns of all. Two tissues thus
    // make 8 + 4 columns, plus the elapsed time.
    expected.insert(expected.end(), {tissue + "[Area(mm^2)]", tissue + "[Princ.Mom.1]",
                                     tissue + "[Princ.Mom.2]", tissue + "[Eq.Radius]"});
  }
  for (const std::string& tissue : tissues)
  {
    expected.insert(expected.end(), {tissue + "[Den.M.]", tissue + "[Den.SD.]"});
  }
  expected.push_back("Elapsed_Time");
  // Needs at least eight titles, as the subject's columns are skipped unchecked.
  EXPECT_EQ(std::vector(titles.begin() + kSubjectColumns, titles.end()), expected);
}

std::string WithoutElapsedTime(const std::string& report)
{
  // Cuts back from the last line break, so the final row must end with one.
  return report.substr(0, report.rfind('\n') - kReportColumnWidth);
}

std::map<int, int> Histogram(const DensityImage* image)
{
  std::map<int, int> counts;
  // A value that does not occur gets no entry, rather than a count of 0.
  std::for_each_n(image->GetBufferPointer(), image->GetBufferedRegion().GetNumberOfPixels(),
                  [&](int value) { ++counts[value]; });
  return counts;
}

int PixelAt(const DensityImage* image, double x, double y)
{
  // Half the width serves both axes, so the image must be square with indices from 0. At 680
  // pixels of 0.4 mm, x = -12 falls on column 310.
  const auto middle = static_cast<long>(image->GetBufferedRegion().GetSize(0) / 2);
  const double pixelSize = image->GetSpacing()[0];
  return image->GetPixel(
      {{middle + std::lround(x / pixelSize), middle + std::lround(y / pixelSize)}});
}

double Rim(const Disc& disc, double width)
{
  // Twice the area over the radius is the circumference: radius 10 and width 1 give about 62.8.
  return 2 * disc.Area() / disc.radius * width;
}

void ExpectSiteFailure(const Console& console, const std::string& description,
                       const std::string& outputBaseName)
{
  EXPECT_THAT(console.err, StartsWith("Exception in quantification algorithm \n"));
  EXPECT_THAT(console.err, HasSubstr(description));
  // The report must exist and be empty, since ReadFile itself records a failure for a missing
  // file.
  EXPECT_EQ(ReadFile(outputBaseName + ".Quantification.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(outputBaseName + ".Labels.nii"));
}

LabelImage::Pointer Draw(const std::vector<std::string>& rows)
{
  const auto image = LabelImage::New();
  // The first row sets the width. All rows must match it, because the pixel pointer below runs on
  // from row to row, and may use only characters of kDigits, so no lower-case letters.
  image->SetRegions(LabelImage::RegionType({{-5, -5}}, {{rows[0].size(), rows.size()}}));
  image->Allocate();
  Label* pixel = image->GetBufferPointer();
  for (const std::string& row : rows)
  {
    for (const char digit : row)
    {
      *pixel++ = static_cast<Label>(kDigits.find(digit));
    }
  }
  return image;
}

std::vector<std::string> Rows(const LabelImage* image)
{
  const auto size = image->GetBufferedRegion().GetSize();
  std::vector<std::string> rows(size[1], std::string(size[0], ' '));
  const Label* pixel = image->GetBufferPointer();
  for (std::string& row : rows)
  {
    for (char& digit : row)
    {
      // The limit keeps the index within the 16 characters.
      digit = kDigits[std::min<int>(*pixel++, 0xF)];
    }
  }
  return rows;
}

DensityImage::Pointer UniformDensity(const LabelImage* model, std::int16_t density)
{
  const auto image = DensityImage::New();
  image->CopyInformation(model);
  // CopyInformation brings spacing, origin and direction but not the buffered region, which
  // Allocate needs.
  image->SetRegions(model->GetBufferedRegion());
  image->Allocate();
  image->FillBuffer(density);
  return image;
}

} // namespace shinlab::test
