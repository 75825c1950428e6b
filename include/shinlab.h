#pragma once

#include <string>

#if !defined(_WIN32)
#define SHINLAB_EXPORT __attribute__((visibility("default")))
#elif defined(shinlab_EXPORTS)
#define SHINLAB_EXPORT __declspec(dllexport)
#else
#define SHINLAB_EXPORT __declspec(dllimport)
#endif

/// Analyses one scan and writes the results into the working directory.
///
/// Progress goes to standard output and failures to standard error; nothing is thrown.
///
/// \param inputFile      a DICOM slice for workflow 3, otherwise a raw scan
/// \param workflow       0: 4 % tibia, 1: 38 % tibia, 2: 66 % tibia, 3: mid-thigh, 4: anonymise
/// \param parameterFile  key and value pairs; a missing file leaves the defaults in force
SHINLAB_EXPORT void ShinlabWrapperITK(std::string inputFile, unsigned int workflow,
                                      std::string parameterFile);
