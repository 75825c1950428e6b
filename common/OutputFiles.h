#pragma once

#include "common/Images.h"

#include <string>

namespace shinlab
{

/// Writes `bytes` as the file `path`, or returns false and leaves no part of them there.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

/// Writes a DensityImage or a LabelImage as the NIfTI file `path`, or raises an
/// itk::ExceptionObject and leaves no partial image.
template <typename Image>
void WriteImage(const itk::SmartPointer<Image>& image, const std::string& path);

/// The exception for a file that was opened but could not be written whole.
itk::ExceptionObject WriteFailure(const std::string& path);

} // namespace shinlab
