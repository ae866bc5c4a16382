/*
 * Checks what platform::SaveFailures prints and remembers as saves fail and succeed, and which
 * failure kind an errno value becomes. Both tests of the class start with a fresh object, feed it
 * failed and saved calls, then read the captured stderr or ask for a folder's current state.
 */
#include "platform/save_failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using platform::SaveFailure;
using platform::SaveFailures;

int linesOf(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// The 200 disk-full rounds on one file give a single line, because a save in between does not make
// the same failure news again. The other file adds a second line and the new kind a third, hence
// 3.
TEST(SaveFailures, AFailureThatComesAndGoesIsToldOncePerFileAndKind) {
  SaveFailures failures;
  const std::filesystem::path save = "/flapping/savedata.ini",
                              history = "/flapping/cardhistory.txt";
  testing::internal::CaptureStderr();
  for (int commit = 0; commit < 200; ++commit) {
    failures.failed(save, SaveFailure::DiskFull, "cannot write: No space left on device");
    failures.saved(save);
  }
  failures.failed(history, SaveFailure::DiskFull, "cannot write: No space left on device");
  failures.failed(save, SaveFailure::ReadOnly, "cannot create a temporary file: Read-only");
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesOf(told), 3) << told;
  EXPECT_NE(told.find("/flapping/savedata.ini (cannot write: No space left"), std::string::npos);
}

TEST(SaveFailures, TheFolderShowsTheFailureOfAnyOfItsFilesUntilThatFileIsSaved) {
  SaveFailures failures;
  testing::internal::CaptureStderr();
  failures.failed("/a/cardhistory.txt", SaveFailure::ReadOnly, "read-only");
  EXPECT_EQ(failures.current("/a"), SaveFailure::ReadOnly);
  // std::filesystem compares "/a/" and "/a" as different paths, so the lookup has to accept both
  // spellings.
  EXPECT_EQ(failures.current("/a/"), SaveFailure::ReadOnly);
  EXPECT_EQ(failures.current("/b"), SaveFailure::None) << "another game's folder";
  failures.saved("/a/savedata.ini");
  EXPECT_EQ(failures.current("/a"), SaveFailure::ReadOnly) << "the history still fails";
  failures.saved("/a/cardhistory.txt");
  EXPECT_EQ(failures.current("/a"), SaveFailure::None);
  // GoogleTest allows one stderr capture at a time, so it is ended here even though the text is
  // not needed.
  testing::internal::GetCapturedStderr();
}

TEST(SaveFailures, WhatAnErrorFromWritingMeansToThePlayer) {
  const struct {
    int error;
    SaveFailure kind;
  } cases[] = {
      {ENOSPC, SaveFailure::DiskFull},    {EDQUOT, SaveFailure::DiskFull},
      {EFBIG, SaveFailure::DiskFull},     {EROFS, SaveFailure::ReadOnly},
      {EACCES, SaveFailure::ReadOnly},    {ENOENT, SaveFailure::FolderGone},
      {EISDIR, SaveFailure::FileBlocked}, {EIO, SaveFailure::FileBlocked},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::saveFailureOf(c.error), c.kind) << c.error;
}

}  // namespace
