#include "common/LegScanAnalysis.h"
#include "control/Errors.h"

#include <itkMultiThreader.h>
#include <itkObjectFactoryBase.h>
#include <itkOutputWindow.h>
#include <jni.h>
#include <shinlab.h>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace shinlab
{
namespace
{

/// ITK creates this shared state on first use, without a lock, so simultaneous first calls race.
void SetUpItk()
{
  itk::ObjectFactoryBase::GetRegisteredFactories();
  itk::MultiThreader::GetGlobalDefaultNumberOfThreads();
  itk::OutputWindow::GetInstance();
}

/// Runs one analysis, into the default output folder unless another is given.
void Analyse(std::string inputFile, unsigned int workflow, std::string parameterFile,
             std::optional<std::string> outputFolder = std::nullopt)
{
  static std::once_flag itkSetUp;
  std::call_once(itkSetUp, SetUpItk);

  const auto analysis = std::make_unique<LegScanAnalysis>();
  analysis->SetInputFile(std::move(inputFile));
  analysis->SetParameterFile(std::move(parameterFile));
  if (outputFolder)
  {
    analysis->SetOutputFolder(std::move(*outputFolder));
  }
  analysis->workflow = static_cast<Workflow>(static_cast<std::uint16_t>(workflow));
  analysis->Run();
}

/// Reports whatever `call` throws, so that no exception reaches a host.
template <typename Call>
void ShieldHost(Call call)
{
  try
  {
    call();
  }
  catch (const char* message)
  {
    ReportError(message);
  }
  catch (const itk::ExceptionObject& exception)
  {
    ReportError(exception.GetDescription());
  }
  catch (const std::exception& exception)
  {
    ReportError(exception.what());
  }
  catch (...)
  {
    ReportError("Unknown exception");
  }
}

/// The modified UTF-8 bytes of a Java string.
std::string FromJava(JNIEnv* environment, jstring text)
{
  const auto release = [=](const char* bytes) { environment->ReleaseStringUTFChars(text, bytes); };
  const std::unique_ptr<const char, decltype(release)> bytes(
      text ? environment->GetStringUTFChars(text, nullptr) : nullptr, release);
  if (!bytes)
  {
    throw "A string argument is null or cannot be converted";
  }
  return bytes.get();
}

} // namespace
} // namespace shinlab

void ShinlabWrapperITK(std::string inputFile, unsigned int workflow, std::string parameterFile)
{
  using namespace shinlab;
  ShieldHost([&] { Analyse(std::move(inputFile), workflow, std::move(parameterFile)); });
}

/// Implements `void execute(String, int, String, String)` of the Java class ShinlabJNI.
extern "C" SHINLAB_EXPORT void JNICALL Java_ShinlabJNI_execute(JNIEnv* environment, jobject,
                                                               jstring inputFile, jint workflow,
                                                               jstring parameterFile,
                                                               jstring outputFolder)
{
  using namespace shinlab;
  ShieldHost(
      [&]
      {
        const std::string input = FromJava(environment, inputFile);
        const std::string parameters = FromJava(environment, parameterFile);
        const std::string output = FromJava(environment, outputFolder);
        Analyse(input, static_cast<unsigned int>(workflow), parameters, output);
      });
}
