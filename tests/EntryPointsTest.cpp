/*
 * Drives the library from outside, through a native program, a Java program and direct calls, and
 * compares console output, written files and exported symbols. RunProcess starts a shell command
 * and catches its two streams in temporary files; RunJavaHost builds the Java command line on top
 * of it. The fixture puts a raw scan into the folder "in", so the commands work with paths
 * relative to the current folder. The last test needs no files and checks how a subject ID is cut
 * out of a path.
 */
#include "tests/support/FakeJava.h"
#include "tests/support/Fixture.h"
#include "tests/support/RawScanWriter.h"

#include <cstdlib>

namespace shinlab::test
{
namespace
{

namespace fs = std::filesystem;

/// Runs a shell command, which must succeed.
Console RunProcess(const std::string& command)
{
  // The status is 0 if the shell could run the command and it exited with 0, so a host that
  // crashes is reported here together with its command line.
  EXPECT_EQ(std::system((command + " >stdout.txt 2>stderr.txt").c_str()), 0) << command;
  const Console console = {ReadFile("stdout.txt"), ReadFile("stderr.txt")};
  fs::remove("stdout.txt");
  fs::remove("stderr.txt");
  return console;
}

Console RunJavaHost(const std::string& arguments)
{
  // The JVM announces the options that it finds in these variables on standard error.
  return RunProcess(
      "env -u JAVA_TOOL_OPTIONS -u _JAVA_OPTIONS -u JDK_JAVA_OPTIONS " JAVA_ENVIRONMENT " '" JAVA
      "' -Xcheck:jni -Djava.library.path='" +
      fs::path(LIBRARY).parent_path().string() + "' -jar '" JAVA_HOST "' " + arguments);
}

class EntryPoints : public InEmptyFolder
{
protected:
  EntryPoints()
  {
    fs::create_directory("in");
    WriteFile("in/scan.raw", RawScan().Bytes());
  }
};

TEST_F(EntryPoints, BothHostsWriteTheSameFiles)
{
  WriteFile("in/parameters.txt", "AUtoDensityIntercept -300");
  fs::create_directory("out");

  const Console native = RunProcess("'" NATIVE_HOST "' in/scan.raw 4 in/parameters.txt");
  // The native host writes to the current folder and the Java host behind the prefix out/, so
  // neither overwrites the files of the other.
  const Console java = RunJavaHost("in/scan.raw 4 in/parameters.txt out/");

  EXPECT_EQ(native.err + java.err, "");
  EXPECT_THAT(native.out, StartsWith("AUtoDensityIntercept:-300\n"));
  EXPECT_THAT(java.out, HasSubstr(native.out));
  EXPECT_THAT(FilesIn("out"), ElementsAre("scan.raw.Anon", "scan.raw.Input.nii"));
  EXPECT_EQ(ReadFile("out/scan.raw.Anon"), ReadFile("scan.raw.Anon"));
  EXPECT_EQ(ReadFile("out/scan.raw.Input.nii"), ReadFile("scan.raw.Input.nii"));
  // Pixel (0, 0) lies in the padding and holds the intercept: -300 instead of the default -322
  // shows that the parameter file took effect.
  EXPECT_EQ(ReadImage("scan.raw.Input.nii")->GetPixel({{0, 0}}), -300);
}

TEST_F(EntryPoints, MissingOutputFolderIsOneErrorLineAndTheJvmLives)
{
  // RunProcess also demands exit status 0, which a JVM brought down by an escaping C++ exception
  // could not give.
  EXPECT_EQ(RunJavaHost("in/scan.raw 1 none missing/").err,
            "Error:unable to open file for writing: missing/scan.raw.Input.nii\n");
}

TEST_F(EntryPoints, OnlyTheLow16BitsOfTheWorkflowCount)
{
  // 65543 is 0x10007 and keeps 7, which is no workflow; 65540 below keeps 4, which anonymizes.
  const Console unknown = Analyse("in/scan.raw", 65536 + 7, "SmoothingSigma 1");
  EXPECT_EQ(unknown.out, "SmoothingSigma:1\n");
  EXPECT_EQ(unknown.err, "Unknown workflow number.\nUnknown workflow number.\n");
  EXPECT_THAT(FilesIn("."), ElementsAre("in"));

  EXPECT_THAT(Analyse("in/scan.raw", 65536 + 4).out, EndsWith("Anonymization completed.\n"));
}

TEST_F(EntryPoints, BadJavaStringIsOneErrorLineAndLeaksNothing)
{
  JavaString unconvertible(nullptr);
  // A string without characters and a null reference take each of the three positions in turn, six
  // calls in total.
  for (JavaString* bad : {&unconvertible, static_cast<JavaString*>(nullptr)})
  {
    for (int position = 0; position < 3; ++position)
    {
      JavaString good("in/scan.raw");
      JavaString* strings[] = {&good, &good, &good};
      strings[position] = bad;

      const Console console =
          Capture([&] { ExecuteAsJava(strings[0], 4, strings[1], strings[2]); });

      EXPECT_EQ(console.out, "");
      EXPECT_THAT(Lines(console.err), ElementsAre(StartsWith("Error:")));
      EXPECT_EQ(good.held, 0);
      EXPECT_EQ(unconvertible.held, 0);
    }
  }
}

TEST_F(EntryPoints, NativeHostBuildsAgainstTheInstalledCopyAlone)
{
  RunProcess(INSTALL_COMMAND " --prefix installed");
  EXPECT_THAT(FilesIn("installed/include"), ElementsAre("shinlab.h"));

  RunProcess(COMPILE_NATIVE_HOST " -I installed/include -L installed/" LIBRARY_FOLDER
                                 " -lshinlab -o host");

  EXPECT_THAT(
      RunProcess("LD_LIBRARY_PATH=installed/" LIBRARY_FOLDER " ./host in/scan.raw 4 none").out,
      EndsWith("Anonymization completed.\n"));
}

TEST_F(EntryPoints, LibraryExportsNothingElse)
{
  // Demangling prints a C++ function with its parameter list, hence the parenthesis; the JNI
  // function has C linkage and ends at its name.
  EXPECT_THAT(Lines(RunProcess("'" NM "' --dynamic --defined-only --demangle '" LIBRARY "'").out),
              testing::UnorderedElementsAre(EndsWith(" Java_ShinlabJNI_execute"),
                                            HasSubstr(" ShinlabWrapperITK(")));
}

TEST(SubjectId, IsTheFileNameAndLosesItsExtensionOnlyForDicom)
{
  // Both kinds of slash end a folder name. For MidThigh the last extension goes, so a.b.dcm gives
  // a.b, but a dot in a folder name is no extension.
  const std::tuple<std::string, Workflow, std::string> cases[] = {
      {"D:\\scans\\S0123.RAW", Tibia38Percent, "S0123.RAW"},
      {"a\\../../S0123.RAW", AnonymizeOnly, "S0123.RAW"},
      {"scans/", Tibia4Percent, ""},
      {"scans/a.b.dcm", MidThigh, "a.b"},
      {"scans.d/slice", MidThigh, "slice"},
      {".dcm", MidThigh, ""}};
  for (const auto& [path, workflow, subjectId] : cases)
  {
    LegScanAnalysis analysis;
    analysis.SetInputFile(path);
    analysis.workflow = workflow;
    analysis.SetSubjectIdFromFilename();
    EXPECT_EQ(analysis.subjectId, subjectId) << path;
  }
}

} // namespace
} // namespace shinlab::test
