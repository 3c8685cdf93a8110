#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/storage/database.h"
#include "platform/storage/sqlite_settings.h"
#include "tests/platform/storage/scratch_files.h"

namespace testing_support {

/// A save file in a scratch folder that a test opens again for each launch of the game, as a
/// new process would find what the last one left.
class SaveFile {
 public:
  /// Closes the file and opens it afresh; the settings stay valid until the next Reopen or
  /// Close. A file that does not open fails the test.
  platform::SqliteSettings& Reopen() {
    Close();
    database_ = platform::Database::Open(dir_.path() / "settings.db", errors);
    EXPECT_NE(database_, nullptr) << errors.str();
    store_ = std::make_unique<platform::SqliteSettings>(*database_);
    return *store_;
  }
  void Close() {
    store_.reset();
    database_.reset();
  }

  /// What the database said while opening.
  std::ostringstream errors;

 private:
  platform::scratch::TempDir dir_;
  std::unique_ptr<platform::Database> database_;
  std::unique_ptr<platform::SqliteSettings> store_;
};

}  // namespace testing_support
