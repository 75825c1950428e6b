#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace shinlab
{

/// What a call does; indexes kSiteNames.
enum Workflow : std::uint16_t
{
  Tibia4Percent,
  Tibia38Percent,
  Tibia66Percent,
  MidThigh,
  AnonymizeOnly
};

/// The report's name for each Workflow.
inline const std::array<std::string, 5> kSiteNames = {"4_PCT", "38_PCT", "66_PCT", "MID_THIGH",
                                                      "UNUSED"};

/// The pixel value of a tissue in a label image; indexes kTissueNames.
enum TissueLabel : std::uint8_t
{
  Air,
  Fat,
  Muscle,
  TrabecularBone,
  CorticalBone,
  HighCorticalBone,
  BoneInterior,
  SubcutaneousFat,
  IntermuscularFat,
  Bone4Percent,
  BoneInner50,
  BoneInner10,
  TotalArea
};

/// The report's name for each TissueLabel.
inline const std::array<std::string, 13> kTissueNames = {
    "AIR",    "FAT",   "MUSCLE", "TRAB_BO",  "COR_BO",   "H_CORT_BONE", "BO_INT",
    "SUB_FA", "IM_FA", "BO_4%",  "BO_4%50%", "BO_4%10%", "TOT_AR"};

/// How subcutaneous fat is told from inter-muscular fat; any other value separates nothing.
enum FatSeparationAlgorithm : std::uint16_t
{
  KmeansComponents = 1,
  GeodesicContour = 2
};

/// The characters that end a folder name. Both count on every platform, so that no part of the
/// input's folder can reach an output name.
inline const std::string kPathSeparator = "\\/";

// The endings of the output file names.
inline const std::string kLabelsSuffix = ".Labels.nii";
inline const std::string kQuantificationSuffix = ".Quantification.txt";
inline const std::string kInputSuffix = ".Input.nii";
inline const std::string kAnonSuffix = ".Anon";

/// The keys of the parameter file.
inline const std::array<std::string, 14> kParameterKeys = {"AUtoDensitySlope",
                                                           "AUtoDensityIntercept",
                                                           "SmoothingSigma",
                                                           "MedianFilterRadius",
                                                           "LevelSetSigmoidBeta",
                                                           "SigmoidBetaAlphaRatio",
                                                           "FastMarchingStoppingTime",
                                                           "LevelSetPropagationScalingFactor",
                                                           "LevelSetCurvatureScalingFactor",
                                                           "LevelSetAdvectionScalingFactor",
                                                           "LevelsetMaximumIterations",
                                                           "LevelsetMaximumRMSError",
                                                           "SAT_IMFAT_SeparationAlgorithm",
                                                           "CT_LegThreshold"};

/// The default for each of kParameterKeys.
inline constexpr std::array<float, 14> kDefaultParameterValues = {
    1724, -322, 0.5F, 2, 55, 4.5F, 10, 0.5F, 0.1F, 1.5F, 250, 0.0015F, 1, -200};

} // namespace shinlab
