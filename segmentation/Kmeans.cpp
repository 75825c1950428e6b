/*
 * Sorts the pixels of the median-filtered slice into tissue classes by k-means on their density.
 * The start means depend on the workflow, and their order decides which label a class gets. The
 * result stays in kmeansLabels, while tissueLabels starts as a copy that later steps relabel.
 */
#include "common/LegScanAnalysis.h"
#include "common/OutputFiles.h"
#include "segmentation/ImageOperations.h"

#include <itkImageDuplicator.h>
#include <itkScalarImageKmeansImageFilter.h>

#include <iostream>

namespace shinlab
{
namespace
{

// The densities that the classes start from, in TissueLabel order.
const std::vector<float> kInitialMeansTibia4Percent = {-400, -22, 72, 200, 500, 750};
const std::vector<float> kInitialMeansTibia38And66Percent = {-400, -22, 72, 514, 993};
const std::vector<float> kInitialMeansMidThigh = {-940, -20, 50, 700, 1200};

} // namespace

void LegScanAnalysis::ClassifyTissuesByKmeans()
{
  const auto classifier = itk::ScalarImageKmeansImageFilter<FloatImage, LabelImage>::New();
  classifier->SetInput(SmoothImage(inputImage, Median));
  SetKmeansInitialMeans();
  for (const float mean : kmeansInitialMeans)
  {
    classifier->AddClassWithInitialMean(mean);
  }
  kmeansLabels = OutputOf(classifier);
  std::cout << "K-means clustering, done" << std::endl;
  std::cout << "Final means are: " << std::endl;
  std::cout << classifier->GetFinalMeans() << std::endl;

  // Runs before the file is written and the copy is made, so that both hold the merged bone label.
  MergeBoneClasses();
  WriteImage(kmeansLabels, outputFolder + "Kmeans_output.nii");

  // A copy with its own pixels keeps kmeansLabels intact for LabelBoneInterior and
  // MakeTotalAreaMask, which read it after tissueLabels has changed.
  const auto duplicator = itk::ImageDuplicator<LabelImage>::New();
  duplicator->SetInputImage(kmeansLabels);
  duplicator->Update();
  tissueLabels = duplicator->GetOutput();
}

void LegScanAnalysis::SetKmeansInitialMeans()
{
  const std::vector<float>& means = workflow == Tibia4Percent ? kInitialMeansTibia4Percent
                                    : workflow == MidThigh    ? kInitialMeansMidThigh
                                                              : kInitialMeansTibia38And66Percent;
  kmeansInitialMeans.insert(kmeansInitialMeans.end(), means.begin(), means.end());
}

void LegScanAnalysis::MergeBoneClasses()
{
  if (workflow != Tibia4Percent)
  {
    // With a single label for bone, LabelBoneInterior finds all of it by thresholding at
    // CorticalBone.
    SetLabelWhere(kmeansLabels, CorticalBone,
                  [](Label label, const Index&) { return label == TrabecularBone; });
  }
}

} // namespace shinlab
