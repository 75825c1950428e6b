/*
 * Checks that analyses and image writes may run on several threads of one process at once.
 * RunTogether releases its threads from a common starting point to make their calls overlap. One
 * test compares the outputs of simultaneous analyses with those of the same calls made in turn;
 * the other lets the threads overwrite a single image again and again.
 */
#include "common/OutputFiles.h"
#include "tests/support/DicomWriter.h"
#include "tests/support/FakeJava.h"
#include "tests/support/Results.h"

#include <atomic>
#include <thread>

namespace shinlab::test
{
namespace
{

using Concurrency = InEmptyFolder;

constexpr int kThreads = 8;

/// Runs `call(0)` to `call(kThreads - 1)`, each on its own thread, all starting at one moment.
void RunTogether(const std::function<void(int)>& call)
{
  std::atomic<int> waiting = kThreads;
  std::vector<std::thread> threads;
  for (int number = 0; number < kThreads; ++number)
  {
    threads.emplace_back(
        [&, number]
        {
          --waiting;
          // Spins until the last thread has counted itself in, so that the time taken to create
          // threads does not stagger the calls.
          while (waiting > 0)
          {
          }
          call(number);
        });
  }
  for (std::thread& thread : threads)
  {
    thread.join();
  }
}

/// The content of every file in `folder`, less the report's elapsed time.
std::map<std::string, std::string> Outputs(const std::string& folder)
{
  std::map<std::string, std::string> outputs;
  for (const std::string& name : FilesIn(folder))
  {
    const std::string bytes = ReadFile(folder + name);
    const bool isReport = name.find(kQuantificationSuffix) != std::string::npos;
    outputs[name] = isReport ? WithoutElapsedTime(bytes) : bytes;
  }
  return outputs;
}

// CTest gives each test a new process, so these calls are also the first to use ITK.
TEST_F(Concurrency, SimultaneousFirstCallsWriteWhatCallsInTurnWrite)
{
  WriteFile("distal.raw", lower_leg::Distal().RawFile(110, 1));
  WriteFile("shaft.raw", lower_leg::Shaft().RawFile(110, 1));
  DicomScan thighs;
  thighs.slice = thigh::BothLegs().Scan(180, 2);
  WriteFile("thighs.dcm", thighs.Bytes());
  const auto analyse = [](int number, const std::string& folder)
  {
    const char* const scans[] = {"distal.raw", "shaft.raw", "shaft.raw", "thighs.dcm"};
    JavaString scan(scans[number % 4]), parameters("none"), output(folder.c_str());
    // The number selects both the scan and the workflow, so with 8 threads each pair of them runs
    // twice at once, in separate folders.
    ExecuteAsJava(&scan, number % 4, &parameters, &output);
  };
  std::vector<std::string> folders;
  for (int number = 0; number < kThreads; ++number)
  {
    std::filesystem::create_directory(folders.emplace_back(std::to_string(number) + "/"));
  }

  // Has to precede the calls in turn, which would otherwise do ITK's first-use set-up before the
  // threads meet it.
  RunTogether([&](int number) { analyse(number, folders[number]); });

  for (int number = 0; number < kThreads; ++number)
  {
    const std::string inTurn = "in-turn-" + folders[number];
    std::filesystem::create_directory(inTurn);
    ASSERT_EQ(Capture([&] { analyse(number, inTurn); }).err, "");
    EXPECT_TRUE(Outputs(folders[number]) == Outputs(inTurn)) << "call " << number;
  }
}

TEST_F(Concurrency, WritersOfOneSharedImageDoNotFailEachOther)
{
  RunTogether(
      [](int number)
      {
        // Widths of 1000 to 1007 pixels make the threads' files differ.
        const auto image = Draw({std::string(1000 + number, '1')});
        for (int round = 0; round < 50; ++round)
        {
          EXPECT_NO_THROW(WriteImage(image, "shared.nii"));
        }
      });
  // Temporary files left behind by a writer would show up here.
  EXPECT_THAT(FilesIn("."), ElementsAre("shared.nii"));
}

} // namespace
} // namespace shinlab::test
