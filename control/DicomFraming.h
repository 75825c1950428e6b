#pragma once

#include <string>

namespace shinlab
{

/// Raises an itk::ExceptionObject if the DICOM file ends inside an element, an item or a sequence,
/// or has fewer than Rows x Columns samples. GDCM would abort the process on such a file, or read
/// it as whole.
///
/// A file that cannot be opened, or whose encoding the check cannot follow, passes: ITK decides.
void CheckDicomFraming(const std::string& path);

} // namespace shinlab
