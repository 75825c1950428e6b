/*
 * Redraws the borders between muscle, intermuscular fat and subcutaneous fat in tissueLabels. The
 * first method pools the densities of all muscle and intermuscular fat pixels, finds two class
 * means by k-means and gives each pixel the label of the nearer mean. The second turns
 * intermuscular fat close to the subcutaneous fat into subcutaneous fat. It builds on the labels
 * that the first one assigns, so it has to run after it.
 */
#include "common/LegScanAnalysis.h"
#include "segmentation/ImageOperations.h"

#include <itkDistanceToCentroidMembershipFunction.h>
#include <itkKdTreeBasedKmeansEstimator.h>
#include <itkListSample.h>
#include <itkMinimumDecisionRule.h>
#include <itkSampleClassifierFilter.h>
#include <itkWeightedCentroidKdTreeGenerator.h>

#include <array>
#include <iostream>

namespace shinlab
{
namespace
{

namespace statistics = itk::Statistics;

using Measurement = itk::Vector<DensityImage::PixelType, 1>;
using Pool = statistics::ListSample<Measurement>;
using Classifier = statistics::SampleClassifierFilter<Pool>;

// The two classes: their labels and the densities that they start from.
constexpr std::array<TissueLabel, 2> kMuscleFatLabels = {IntermuscularFat, Muscle};
// Entry i is the start of the class with label i above. Means, distance functions and class labels
// all keep this order, so the two arrays must match in order and length.
constexpr std::array<double, 2> kMuscleFatInitialMeans = {-20.0, 50.0};

constexpr unsigned int kBucketSize = 16;
constexpr int kMaximumIterations = 200;

/// The mean density of each class, by k-means; an empty pool raises an ITK exception.
itk::Array<double> EstimateMeans(Pool* pool)
{
  using TreeGenerator = statistics::WeightedCentroidKdTreeGenerator<Pool>;
  const auto generator = TreeGenerator::New();
  generator->SetSample(pool);
  generator->SetBucketSize(kBucketSize);
  generator->Update();

  itk::Array<double> initialMeans(kMuscleFatInitialMeans.size());
  initialMeans.copy_in(kMuscleFatInitialMeans.data());
  const auto estimator = statistics::KdTreeBasedKmeansEstimator<TreeGenerator::KdTreeType>::New();
  estimator->SetParameters(initialMeans);
  estimator->SetKdTree(generator->GetOutput());
  estimator->SetMaximumIteration(kMaximumIterations);
  // At 0.0 the search goes on until the means stop moving or kMaximumIterations is reached.
  estimator->SetCentroidPositionChangesThreshold(0.0);
  estimator->StartOptimization();
  return estimator->GetParameters();
}

/// Gives each sample the label of the class whose mean is nearest.
Classifier::MembershipSampleType::ConstPointer Classify(const Pool* pool,
                                                        const itk::Array<double>& means)
{
  using Distance = statistics::DistanceToCentroidMembershipFunction<Measurement>;
  const auto distances = Classifier::MembershipFunctionVectorObjectType::New();
  for (const double mean : means)
  {
    Distance::CentroidType centroid(1);
    centroid[0] = mean;
    const auto distance = Distance::New();
    distance->SetCentroid(centroid);
    distances->Get().push_back(distance.GetPointer());
  }
  const auto labels = Classifier::ClassLabelVectorObjectType::New();
  labels->Set({kMuscleFatLabels.begin(), kMuscleFatLabels.end()});

  const auto classifier = Classifier::New();
  // The membership values are distances, so the smallest one wins. With means of -15 and 55, a
  // density of 18 is 33 and 37 away and becomes IntermuscularFat.
  classifier->SetDecisionRule(statistics::MinimumDecisionRule::New());
  classifier->SetInput(pool);
  classifier->SetNumberOfClasses(kMuscleFatLabels.size());
  classifier->SetClassLabels(labels);
  classifier->SetMembershipFunctions(distances);
  classifier->Update();
  return classifier->GetOutput();
}

} // namespace

void LegScanAnalysis::ReclassifyMuscleAndIntermuscularFat()
{
  const auto pool = Pool::New();
  std::vector<Index> indices;
  ForEachPixel(tissueLabels,
               [&](Label label, const Index& index)
               {
                 if (label == Muscle || label == IntermuscularFat)
                 {
                   // Both lists grow together, so sample n of the pool is the pixel at indices[n].
                   // The loop that writes the labels back relies on this.
                   indices.push_back(index);
                   pool->PushBack(Measurement(inputImage->GetPixel(index)));
                 }
               });

  const auto means = EstimateMeans(pool);
  for (unsigned int i = 0; i < means.size(); ++i)
  {
    std::cout << "cluster[" << i << "] " << std::endl;
    std::cout << "    estimated mean : " << means[i] << std::endl;
  }

  const auto classes = Classify(pool, means);
  for (std::size_t sample = 0; sample < indices.size(); ++sample)
  {
    tissueLabels->SetPixel(indices[sample], static_cast<Label>(classes->GetClassLabel(sample)));
  }
}

void LegScanAnalysis::AbsorbIntermuscularFatNextToSubcutaneousFat()
{
  // The reach is fixed before any label changes, so pixels that join the subcutaneous fat do not
  // extend it further. Intermuscular fat beyond the radius of the ball keeps its label.
  const auto reach =
      Dilate(Threshold(tissueLabels, SubcutaneousFat, SubcutaneousFat, kMaskInsideValue),
             kMaskInsideValue);
  SetLabelWhere(tissueLabels, SubcutaneousFat,
                [&](Label label, const Index& index) {
                  return label == IntermuscularFat && reach->GetPixel(index) == kMaskInsideValue;
                });
}

} // namespace shinlab
