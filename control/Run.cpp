/*
 * Runs one analysis: read the parameters, load the scan, then quantify or anonymise it. Parameters
 * come first because loading a raw scan already uses the density slope and intercept. Loading
 * handles thrown C strings here and the second step handles ITK exceptions; other exceptions pass
 * to the caller.
 */
#include "common/LegScanAnalysis.h"
#include "control/Errors.h"

#include <iostream>

namespace shinlab
{
namespace
{

void ReportUnknownWorkflow()
{
  std::cerr << "Unknown workflow number." << std::endl;
}

} // namespace

void LegScanAnalysis::Run()
{
  ReadParameterFile(parameterFile, /*verbose=*/true);

  try
  {
    switch (workflow)
    {
    case Tibia4Percent:
    case Tibia38Percent:
    case Tibia66Percent:
    case AnonymizeOnly:
      ReadRawImage();
      break;
    case MidThigh:
      ReadDicomImage();
      break;
    default:
      ReportUnknownWorkflow();
    }
  }
  catch (const char* message)
  {
    ReportError(message);
    // The second step needs what loading produces, so a failed load ends the run.
    return;
  }

  try
  {
    switch (workflow)
    {
    case Tibia4Percent:
      QuantifyTibia4Percent();
      break;
    case Tibia38Percent:
      QuantifyTibia38Percent();
      break;
    case Tibia66Percent:
      QuantifyTibia66Percent();
      break;
    case MidThigh:
      QuantifyMidThigh();
      break;
    case AnonymizeOnly:
      AnonymizeRawFile();
      break;
    default:
      ReportUnknownWorkflow();
    }
  }
  catch (const itk::ExceptionObject& exception)
  {
    ReportException("Exception in quantification algorithm ", exception);
  }
}

} // namespace shinlab
