#pragma once

#include <itkMacro.h>

#include <iostream>

namespace shinlab
{

/// Writes the line that ends a failed call to standard error.
inline void ReportError(const char* message)
{
  std::cerr << "Error:" << message << std::endl;
}

/// Writes `heading` and ITK's own account of `exception` to standard error.
inline void ReportException(const char* heading, const itk::ExceptionObject& exception)
{
  std::cerr << heading << std::endl;
  exception.Print(std::cerr);
  std::cerr << std::endl;
}

} // namespace shinlab
