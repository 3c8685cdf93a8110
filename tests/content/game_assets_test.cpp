#include "content/game_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/storage/scratch_files.h"
#include "tests/support/named_case.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using testing_support::PrintTo;

// The program is always <root>/prefix/bin/pomelo; `folders` are made under <root>, and
// `expected` is where the lookup should land, relative to <root>.
struct LookupCase {
  const char* name;
  std::vector<const char*> folders;
  const char* expected;
};

class AssetsDirForTest : public testing::TestWithParam<LookupCase> {};

TEST_P(AssetsDirForTest, FindsTheInstalledDataBeforeTheBuildsOwn) {
  const LookupCase& c = GetParam();
  const platform::scratch::TempDir root;
  fs::create_directories(root / "prefix/bin");
  for (const char* folder : c.folders) fs::create_directories(root / folder);
  const fs::path source = root / "source/assets";

  EXPECT_EQ(AssetsDirFor(root / "prefix/bin/pomelo", source), root / c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetsDirForTest,
    testing::Values(
        LookupCase{"Installed", {"prefix/share/pomelo/levels"}, "prefix/share/pomelo"},
        LookupCase{"InstalledWinsOverBesideTheProgram",
                   {"prefix/share/pomelo/levels", "prefix/bin/assets/levels"},
                   "prefix/share/pomelo"},
        LookupCase{"BesideTheProgram", {"prefix/bin/assets/levels"}, "prefix/bin/assets"},
        // A share/pomelo left without levels (a package removed by hand) is no install.
        LookupCase{"ShareFolderWithoutLevels", {"prefix/share/pomelo"}, "source/assets"},
        LookupCase{"BuildTree", {}, "source/assets"}),
    [](const testing::TestParamInfo<LookupCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace content
