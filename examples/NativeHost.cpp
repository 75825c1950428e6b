/*
 * Runs one analysis from the command line, refusing a wrong argument count or a non-numeric
 * workflow.
 */
#include <shinlab.h>

#include <iostream>
#include <sstream>

int main(int argc, char* argv[])
{
  unsigned int workflow = 0;
  if (argc != 4 || !(std::istringstream(argv[2]) >> workflow))
  {
    std::cerr << "Usage: NativeHost SCAN WORKFLOW PARAMETER_FILE\n";
    return 2;
  }
  ShinlabWrapperITK(argv[1], workflow, argv[3]);
}
