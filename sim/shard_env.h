#pragma once

#include <functional>
#include <string>

namespace sim {

/// Reads one environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;

/// `--shard auto`: this task's shard from the batch engine that started it. A Kubernetes
/// Indexed Job gives JOB_COMPLETION_INDEX (from 0), the count coming from `--shards`
/// (`shardsFlag`, 0 when not given); a Slurm job array gives SLURM_ARRAY_TASK_ID and
/// SLURM_ARRAY_TASK_COUNT (from SLURM_ARRAY_TASK_MIN, 0 when unset). Sets `shard` (from 1) and
/// `shards`; returns why it cannot, or an empty string.
std::string ShardFromEnvironment(const EnvLookup& env, int shardsFlag, int* shard, int* shards);

}  // namespace sim
