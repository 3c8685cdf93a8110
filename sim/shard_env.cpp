/*
 * Works out which shard a batch task should play from the variables its engine sets. The
 * Kubernetes variable is looked up first and wins when both engines' are present. Both branches
 * reduce to a zero-based index and a count, which share one range check before either output is
 * written.
 */
#include "sim/shard_env.h"

#include <charconv>
#include <cstring>

namespace sim {

namespace {

// Null, empty text, trailing characters and overflow all fail; a minus sign passes, so callers
// check the range themselves.
bool Whole(const char* text, int* out) {
  if (!text) return false;
  const char* end = text + std::strlen(text);
  const auto [at, ec] = std::from_chars(text, end, *out);
  return ec == std::errc() && at == end && at != text;
}

}  // namespace

std::string ShardFromEnvironment(const EnvLookup& env, int shardsFlag, int* shard, int* shards) {
  int index = 0, count = 0;
  if (const char* job = env("JOB_COMPLETION_INDEX")) {
    if (!Whole(job, &index) || index < 0) {
      return "--shard auto: JOB_COMPLETION_INDEX is \"" + std::string(job) +
             "\", not a whole number";
    }
    if (shardsFlag < 1) {
      return "--shard auto in a Kubernetes Indexed Job needs --shards N, the Job's completions";
    }
    count = shardsFlag;
  } else if (const char* task = env("SLURM_ARRAY_TASK_ID")) {
    int first = 0;
    if (!Whole(task, &index)) {
      return "--shard auto: SLURM_ARRAY_TASK_ID is \"" + std::string(task) +
             "\", not a whole number";
    }
    if (const char* min = env("SLURM_ARRAY_TASK_MIN"); min && !Whole(min, &first)) {
      return "--shard auto: SLURM_ARRAY_TASK_MIN is \"" + std::string(min) +
             "\", not a whole number";
    }
    if (!Whole(env("SLURM_ARRAY_TASK_COUNT"), &count) || count < 1) {
      return "--shard auto: SLURM_ARRAY_TASK_COUNT is not set to a number of 1 or more";
    }
    if (shardsFlag > 0 && shardsFlag != count) {
      return "--shard auto: --shards " + std::to_string(shardsFlag) +
             " differs from SLURM_ARRAY_TASK_COUNT " + std::to_string(count);
    }
    // Array ids may start anywhere: id 7 with minimum 5 and count 4 gives index 2, so shard 3 of
    // 4. Ids 0, 4, 8 with count 3 are refused from 4 on.
    index -= first;
  } else {
    return "--shard auto needs JOB_COMPLETION_INDEX (a Kubernetes Indexed Job) or "
           "SLURM_ARRAY_TASK_ID (a Slurm job array)";
  }
  if (index < 0 || index >= count) {
    return "--shard auto: task " + std::to_string(index) + " is outside the " +
           std::to_string(count) + " shards";
  }
  *shard = index + 1;
  *shards = count;
  return "";
}

}  // namespace sim
