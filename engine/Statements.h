// How many statements the storage backends have run in this process: a keyed
// read, an insert, an update, the start of a walk, a BEGIN or a COMMIT each
// count one (on the server backend each is a round trip). Kept always on: the
// count is one relaxed atomic add per statement. Whoever measures a piece of
// work takes the difference of two readings around it.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

inline std::atomic<uint64_t> statementsRun{0};

inline uint64_t StatementsRun() { return statementsRun.load(std::memory_order_relaxed); }
inline void CountStatement() { statementsRun.fetch_add(1, std::memory_order_relaxed); }

} // namespace engine
