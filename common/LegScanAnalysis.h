#pragma once

#include "common/Constants.h"
#include "common/Images.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace itk
{
class GDCMImageIO;
}

namespace shinlab
{

/// Block 1 of a raw header: the scan.
struct ScanInfo
{
  std::int32_t blockLength = 0; ///< Bytes, this field included.
  double pixelSize = 0;         ///< Millimetres, on both axes.
  double imageOrigin = 0;       ///< Only reported; it never places the image.
  std::int32_t scanDate = 0;
};

/// Block 2 of a raw header: the subject.
struct SubjectInfo
{
  std::int32_t blockLength = 0; ///< Bytes, this field included.
  std::uint16_t gender = 0;
  std::int32_t subjectNumber = 0;
  std::int32_t birthDate = 0;
  std::string subjectName;
};

/// Block 3 of a raw header: the image size.
struct ImageSizeInfo
{
  std::int32_t blockLength = 0;  ///< Bytes, this field included.
  std::uint16_t imageWidth = 0;  ///< Columns.
  std::uint16_t imageHeight = 0; ///< Rows.
};

/// The filter that LegScanAnalysis::SmoothImage applies.
enum SmoothingMode
{
  Diffusion = 1,
  Median = 2
};

/// What a site plugs into the frame that all sites share.
struct Site
{
  using MakeImage = std::function<LabelImage::Pointer()>;

  std::string siteTag;               ///< Follows subjectId in the names of the results.
  std::string banner;                ///< Announces the site on the console.
  std::function<void()> steps;       ///< Leave the site's tissues in tissueLabels.
  std::vector<MakeImage> extraMasks; ///< Measured after the tissues, before the total area.
  MakeImage labelImage;              ///< Makes the image to write, if that is not tissueLabels.
};

/// All steps and all state of one analysis. An object is configured, run once and destroyed.
class LegScanAnalysis
{
public:
  // ---- Set-up and control

  /// Starts with the default paths and parameters.
  LegScanAnalysis();
  /// Sets the path of the scan.
  void SetInputFile(std::string path);
  /// Sets the path of the parameter file.
  void SetParameterFile(std::string path);
  /// Sets the text put in front of every output name; no separator is added.
  void SetOutputFolder(std::string folder);
  /// The part of `path` after its last separator.
  static std::string GetFileName(const std::string& path);
  /// Sets subjectId to the scan's file name, less its extension for DICOM input.
  void SetSubjectIdFromFilename();
  /// Reads the parameters and the scan, then runs the workflow.
  void Run();

  // ---- Parameters

  /// Fills the parameter table with the defaults and applies them.
  void InitParameterTable();
  /// Reads and applies the file, echoing its pairs if `verbose`; true if it can NOT be opened.
  bool ReadParameterFile(std::string path, bool verbose);
  /// Converts the parameter table into the typed fields.
  void ApplyParameters();

  // ---- Scans. A file that cannot be used is thrown as a C string.

  /// Reads and checks the header of a raw scan.
  void ReadRawHeader();
  /// Reads a raw scan into inputImage, padded and calibrated, and writes that image.
  void ReadRawImage();
  /// Turns the raw values of inputImage into densities.
  void ConvertRawToDensity();
  /// Reads a DICOM slice into inputImage as it is, takes the subject's data, and writes the image.
  /// A file that gives no pixel size counts as unreadable.
  void ReadDicomImage();
  /// Prints and returns the value of a tag such as "0010|0020"; empty if the file has none.
  static std::string GetDicomTagValue(const std::string& tag,
                                      const itk::SmartPointer<itk::GDCMImageIO>& dicomIO);
  /// Writes a copy of the raw scan without the subject's name.
  void AnonymizeRawFile();

  // ---- Sites. From here on, a failure is an itk::ExceptionObject.

  /// Measures the whole bone and its innermost 50 % and 10 %.
  void QuantifyTibia4Percent();
  /// Measures the cortex and the interior of the largest bone.
  void QuantifyTibia38Percent();
  /// Measures fat, muscle, and the cortex and the interior of the largest bone.
  void QuantifyTibia66Percent();
  /// Measures muscle, both kinds of fat and the bone of the left leg.
  void QuantifyMidThigh();
  /// Runs a site's steps, measures the result, and writes the report and the label image.
  void QuantifySite(const Site& site);

  // ---- Classification

  /// Classifies inputImage into kmeansLabels, writes that and copies it to tissueLabels.
  void ClassifyTissuesByKmeans();
  /// Appends the workflow's initial means to kmeansInitialMeans.
  void SetKmeansInitialMeans();
  /// Counts trabecular bone as cortical in kmeansLabels, except at the 4 % site.
  void MergeBoneClasses();
  /// A smoothed copy of `image`.
  FloatImage::Pointer SmoothImage(const DensityImage::Pointer& image, SmoothingMode mode) const;

  // ---- Bone and total area

  /// Makes and writes the mask that is TotalArea wherever the k-means class is not Air.
  LabelImage::Pointer MakeTotalAreaMask() const;
  /// Labels whatever cortical bone encloses as BoneInterior.
  void LabelBoneInterior();
  /// Clears every bone but the largest, with its interior.
  void KeepLargestBoneComponent();
  /// A mask of `level`, BoneInner50 or BoneInner10, on that fraction of the Bone4Percent pixels.
  LabelImage::Pointer LabelInnerBoneFraction(int level) const;
  /// The larger of two labels, pixel by pixel.
  LabelImage::Pointer MergeLabelsByMaximum(const LabelImage::Pointer& a,
                                           const LabelImage::Pointer& b) const;

  // ---- Fat and muscle

  /// Runs the separation that separationAlgorithm selects, if any.
  void SeparateFat();
  /// Takes the largest piece of fat as subcutaneous and the others as inter-muscular.
  void SeparateFatByKmeansComponents();
  /// Takes the soft tissue outside a contour as subcutaneous, the fat inside as inter-muscular.
  void SeparateFatByGeodesicContour();
  /// Runs those of the next three steps that the site needs after either separation.
  void FinishFatSeparation();
  /// Gives the subcutaneous fat the pixels that it mostly surrounds.
  void FillSubcutaneousFatHoles();
  /// Clears the subcutaneous fat within 2 pixels of Air.
  void RemoveSubcutaneousFatRim();
  /// Labels both kinds of fat as Fat again.
  void MergeSeparatedFatIntoFat();
  /// Divides the Muscle and IntermuscularFat pixels anew, by their density alone.
  void ReclassifyMuscleAndIntermuscularFat();
  /// Gives the subcutaneous fat the inter-muscular fat within 2 pixels of it.
  void AbsorbIntermuscularFatNextToSubcutaneousFat();

  // ---- One leg of two

  /// Crops inputImage to the leg at the largest x, sets legLabel, writes the crop, and returns the
  /// numbered objects of the whole slice.
  LabelImage::Pointer ExtractLeftLeg();
  /// Clears the tissueLabels of every pixel that is not part of the object legLabel.
  void ClearOtherLeg(const LabelImage::Pointer& legComponents);
  /// An image of Air with the geometry that inputImage has now.
  LabelImage::Pointer CreateBlankLabelCanvas() const;
  /// Copies tissueLabels to the same physical positions in the canvas.
  void PasteLabelsIntoCanvas(const LabelImage::Pointer& labelCanvas) const;

  // ---- Level sets. A result holds `insideLabel` and 0.

  /// The region around `seed` that the edges of inputImage bound.
  LabelImage::Pointer SegmentWithLevelSetFromSeed(Index seed, Label insideLabel) const;
  /// The region of `initialMask`, moved onto the edges of inputImage.
  LabelImage::Pointer SegmentWithLevelSetFromMask(const LabelImage::Pointer& initialMask,
                                                  Label insideLabel) const;
  /// A mask of the pixels that a front from `seed` reaches by `stopTime`.
  static LabelImage::Pointer GrowFastMarchingRegion(const FloatImage::Pointer& speed, Index seed,
                                                    float stopTime);
  /// The region of `initialMask`, moved to where `feature` is low.
  LabelImage::Pointer SegmentWithGeodesicActiveContour(const LabelImage::Pointer& initialMask,
                                                       const FloatImage::Pointer& feature,
                                                       Label insideLabel) const;

  // ---- Measurements and report. These leave standard output in fixed notation for good.

  /// Prints and appends each label's area (mm^2), principal moments (mm^2) and radius (mm).
  void QuantifyLabelShapes(const LabelImage::Pointer& labels);
  /// Prints and appends the mean and the standard deviation of each label's density.
  void QuantifyLabelDensities(const LabelImage::Pointer& labels);
  /// QuantifyLabelShapes of tissueLabels.
  void QuantifyTissueShapes();
  /// QuantifyLabelDensities of tissueLabels.
  void QuantifyTissueDensities();
  /// Appends the eight columns that every report begins with.
  void AddSubjectColumns();
  /// Writes the two lines to the open reportFile.
  void WriteReportLines();

  // ---- State

  Workflow workflow{};
  FatSeparationAlgorithm separationAlgorithm{};
  std::string inputFile;
  std::string subjectId; ///< The base of the output names.
  std::vector<float> kmeansInitialMeans;

  std::stringstream densityHeader;      ///< Report line 1, second half.
  std::stringstream densityValues;      ///< Report line 2, second half.
  std::stringstream subjectShapeHeader; ///< Report line 1, first half.
  std::stringstream subjectShapeValues; ///< Report line 2, first half.

  DensityImage::Pointer inputImage; ///< The slice; at mid-thigh, later its crop to one leg.
  LabelImage::Pointer kmeansLabels; ///< The k-means classes.
  LabelImage::Pointer tissueLabels; ///< The labels that a site's steps refine.
  std::ofstream reportFile;

  std::vector<float> parameterValues; ///< In the order of parameterKeys.
  std::string parameterFile;
  std::string outputFolder;
  std::int32_t parameterCount = 0;
  std::vector<std::string> parameterKeys;

  float densitySlope = 0; ///< Density per 1000 raw units.
  float densityIntercept = 0;
  std::int32_t medianRadius = 0; ///< Pixels.
  double smoothingSigma = 0;     ///< Millimetres.
  double fastMarchingStoppingTime = 0;
  float sigmoidAlpha = 0;
  float sigmoidBeta = 0;
  float levelSetMaxRmsError = 0;
  std::int32_t levelSetMaxIterations = 0;
  float propagationScaling = 0;
  float curvatureScaling = 0;
  float advectionScaling = 0;
  std::int32_t legThreshold = 0; ///< The lowest density of a leg.
  std::uint32_t legLabel = 0;    ///< The number of the object chosen as the leg.

  std::int32_t headerTag = 0;
  std::int32_t headerSize = 0; ///< Bytes.
  ScanInfo scanInfo;
  SubjectInfo subjectInfo;
  ImageSizeInfo imageSizeInfo;
};

} // namespace shinlab
