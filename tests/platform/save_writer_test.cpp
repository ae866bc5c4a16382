#include "platform/save_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Gives an empty string while the file does not exist, which the reader thread relies on before
// the first write.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveWriter : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "keno-writer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

// Documents handed over faster than the disk takes them: the file only ever
// moves forward, and ends as the newest.
TEST_F(SaveWriter, WritesInOrderAndTheNewestDocumentWins) {
  const fs::path file = folder_ / "savedata.ini";
  constexpr int kDocuments = 3000;
  std::atomic<bool> done{false};
  int backwards = 0, torn = 0;
  std::thread reader([&] {
    long last = 0;
    while (!done) {
      const std::string text = contents(file);
      if (text.empty()) continue;
      if (text.back() != '\n') ++torn;
      const long n = std::strtol(text.c_str(), nullptr, 10);
      if (n < last) ++backwards;
      last = n;
    }
  });
  {
    platform::SaveWriter writer;
    for (int n = 1; n <= kDocuments; ++n) writer.commit(file, std::to_string(n) + "\n");
    EXPECT_TRUE(writer.flush(file));
    EXPECT_FALSE(writer.unsaved(file));
    EXPECT_EQ(contents(file), std::to_string(kDocuments) + "\n");
    EXPECT_LT(writer.written(), kDocuments) << "documents that waited were not replaced";
    writer.commit(file, std::to_string(kDocuments + 1) + "\n");
  }  // the end of the writer writes what waits
  done = true;
  reader.join();
  EXPECT_EQ(contents(file), std::to_string(kDocuments + 1) + "\n");
  EXPECT_EQ(backwards, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "a temporary file was left behind";
}

// A write that fails keeps its document: a retry, or the next document, brings
// it to disk once the obstacle is gone.
TEST_F(SaveWriter, AFailedDocumentIsKeptForTheRetryAndWarnedOnce) {
  const fs::path blocker = folder_ / "blocker";
  const fs::path file = blocker / "savedata.ini";
  std::ofstream(blocker) << "a file where the folder should be";
  platform::SaveWriter writer;
  testing::internal::CaptureStderr();
  writer.commit(file, "credit=1\n");
  EXPECT_FALSE(writer.flush(file));
  writer.commit(file, "credit=2\n");
  EXPECT_FALSE(writer.flush(file));
  EXPECT_FALSE(writer.retry(file));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("warning"), log.rfind("warning")) << log;
  EXPECT_NE(writer.lastFailure(file).find("folder"), std::string::npos) << writer.lastFailure(file);
  EXPECT_TRUE(writer.unsaved(file));

  fs::remove(blocker);
  EXPECT_TRUE(writer.retry(file));
  EXPECT_FALSE(writer.unsaved(file));
  EXPECT_EQ(contents(file), "credit=2\n");
}

// Two files through one writer, as the game's history and save: a reader
// watching both never sees the save ahead of the log, nor the log more than
// one step ahead, however far the writer falls behind.
TEST_F(SaveWriter, AnAppendQueuedBeforeADocumentIsOnDiskBeforeIt) {
  const fs::path log = folder_ / "log.txt", save = folder_ / "save.ini";
  std::ofstream(log) << "";
  constexpr int kSteps = 400;
  std::atomic<bool> done{false};
  int saveAhead = 0, logFarAhead = 0, seen = 0;
  std::thread reader([&] {
    while (!done) {
      // The save read before and after the log: either read alone would let
      // the writer's progress between the reads look like a fault.
      const long savedBefore = std::strtol(contents(save).c_str(), nullptr, 10);
      const std::string lines = contents(log);
      const long savedAfter = std::strtol(contents(save).c_str(), nullptr, 10);
      const long logged = static_cast<long>(std::count(lines.begin(), lines.end(), '\n'));
      saveAhead += savedBefore > logged;
      logFarAhead += logged > savedAfter + 1;
      ++seen;
    }
  });
  {
    platform::SaveWriter writer;
    for (int n = 1; n <= kSteps; ++n) {
      writer.append(log, std::to_string(n) + "\n");
      writer.commit(save, std::to_string(n) + "\n");
      writer.commit(save, std::to_string(n) + "\n");  // replaces the one just queued
    }
    EXPECT_TRUE(writer.flush(save) && writer.flush(log));
    EXPECT_LE(writer.written(), 2 * kSteps);
  }
  done = true;
  reader.join();
  EXPECT_GT(seen, 0);
  EXPECT_EQ(saveAhead, 0);
  EXPECT_EQ(logFarAhead, 0);
  EXPECT_EQ(contents(save), std::to_string(kSteps) + "\n");
  const std::string lines = contents(log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kSteps);
}

}  // namespace
