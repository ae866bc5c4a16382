/*
 * Exercises a writer that takes whole documents and puts them on disk in the background. Submit
 * hands a document over, flush and retry report whether the newest one reached the disk, and
 * destroying the writer saves what still waits. One test watches the file from a second thread
 * under a flood of documents; the other blocks the folder and checks that the failed document is
 * kept.
 */
#include "platform/save_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
  // Plain integers suffice: the reader thread alone changes them, and the test looks at them after
  // joining it.
  int backwards = 0, torn = 0;
  std::thread reader([&] {
    long last = 0;
    while (!done) {
      const std::string text = contents(file);
      if (text.empty()) continue;
      // Each document ends in a newline, so another last character means a partial file was
      // visible.
      if (text.back() != '\n') ++torn;
      const long n = std::strtol(text.c_str(), nullptr, 10);
      if (n < last) ++backwards;
      last = n;
    }
  });
  {
    platform::SaveWriter writer(file);
    for (int n = 1; n <= kDocuments; ++n) writer.submit(std::to_string(n) + "\n");
    EXPECT_TRUE(writer.flush());
    EXPECT_FALSE(writer.unsaved());
    EXPECT_EQ(contents(file), std::to_string(kDocuments) + "\n");
    // Fewer writes than documents shows that a waiting document gives way to a newer one.
    EXPECT_LT(writer.written(), kDocuments) << "documents that waited were not replaced";
    // Submitted without a flush, so it reaches the disk only if the destructor waits for it.
    writer.submit(std::to_string(kDocuments + 1) + "\n");
  }  // the end of the writer writes what waits
  // Set after the writer is gone, so the reader keeps watching through the final write.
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
  // A plain file at the folder's path makes every attempt to save below it fail.
  std::ofstream(blocker) << "a file where the folder should be";
  platform::SaveWriter writer(file);
  testing::internal::CaptureStderr();
  writer.submit("credit=1\n");
  EXPECT_FALSE(writer.flush());
  writer.submit("credit=2\n");
  EXPECT_FALSE(writer.flush());
  EXPECT_FALSE(writer.retry());
  const std::string log = testing::internal::GetCapturedStderr();
  // The first and last positions agree when the log holds no more than one warning for the three
  // failures.
  EXPECT_EQ(log.find("warning"), log.rfind("warning")) << log;
  EXPECT_NE(writer.lastFailure().find("folder"), std::string::npos) << writer.lastFailure();
  EXPECT_TRUE(writer.unsaved());

  fs::remove(blocker);
  EXPECT_TRUE(writer.retry());
  EXPECT_FALSE(writer.unsaved());
  // The later document replaced the failed first one, so the retry writes credit=2.
  EXPECT_EQ(contents(file), "credit=2\n");
}

}  // namespace
